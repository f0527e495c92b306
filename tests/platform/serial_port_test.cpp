/*
 * Opens host serial ports on a pseudo-terminal named by an environment variable, then checks its
 * modes, the errors for ports that cannot be opened and what a hang-up leaves behind. The
 * fixture's line plays the remote device, sending and receiving while the port holds the other
 * end.
 */
#include "platform/serial_port.h"

#include <gtest/gtest.h>

#include "platform/receive_ring.h"
#include "tests/harness/pty.h"

namespace kv::test {
namespace {

struct SerialLine : testing::Test {
  Pty line;
  Environment environment{.parameters = {}, .variables = {{"KV_COM1", line.Path()}}};
  HostSerialPorts ports{environment};
  EventLoop events;
};

TEST_F(SerialLine, IsRawWhileItIsOpenAndAsItWasAfterwards) {
  const termios before = line.Modes();
  {
    const auto port = *ports.Open(1);
    port->Configure({1200, Parity::Even, 7, 2});
    const termios modes = line.Modes();
    EXPECT_EQ(cfgetospeed(&modes), B1200);
    EXPECT_TRUE(modes.c_cflag & CSTOPB);

    ReceiveRing ring(*port, events, 4);
    // A terminal that is not raw may turn carriage return into newline, Ctrl-C into a signal and
    // Ctrl-S into flow control, so these bytes arrive unchanged only in raw mode.
    line.Send("\r\003\023");
    for (const char byte : {'\r', '\003', '\023'}) EXPECT_EQ(ring.Take(), byte);
    EXPECT_TRUE(port->AwaitClearToSend() && port->Write("\n"));
    EXPECT_EQ(line.Receive(), "\n");
  }
  const termios after = line.Modes();
  EXPECT_EQ(std::tie(after.c_iflag, after.c_oflag, after.c_cflag, after.c_lflag),
            std::tie(before.c_iflag, before.c_oflag, before.c_cflag, before.c_lflag));
}

TEST_F(SerialLine, TellsAMissingPortFromAnUnusableOne) {
  environment.variables["KV_COM2"] = line.Path() + "-missing";
  EXPECT_EQ(ports.Open(2).Error(), IoError::NotReady);
  EXPECT_EQ(ports.Open(3).Error(), IoError::NotReady);
  environment.variables["KV_COM2"] = "/dev/null";
  EXPECT_EQ(ports.Open(2).Error(), IoError::AccessDenied);
}

TEST_F(SerialLine, ADeviceThatVanishesIsSilentAndNoLongerWakesTheProgram) {
  const auto port = *ports.Open(1);
  ReceiveRing ring(*port, events, 4);
  line.HangUp();
  // The event loop has to run once to notice the hang-up before the checks.
  events.Wait();
  EXPECT_EQ(port->Watched(), -1);
  EXPECT_FALSE(ring.HasByte());
  EXPECT_FALSE(port->Write("x"));
}

}  // namespace
}  // namespace kv::test
