#include "digitizer/async.h"

#include "digitizer/bios_driver.h"
#include "digitizer/uart_driver.h"
#include "tests/harness/process.h"
#include "tests/harness/scripted_tablet.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

// Ports that note what is done to them, for all that a pseudo-terminal does not show.
struct NotedPorts : SerialPorts {
  struct Port : SerialPort {
    explicit Port(NotedPorts& owner) : notes(owner) {}
    void Configure(const LineSettings& settings) override { notes.settings = settings; }
    void SetModemLines(bool raised) override { notes.lines_raised = raised; }
    bool AwaitClearToSend() override { return notes.clear_to_send; }
    bool Write(std::string_view bytes) override {
      notes.written += bytes;
      return true;
    }
    std::size_t Read(std::span<char>) override { return 0; }
    void DiscardInput() override {}
    int Watched() const override { return -1; }

    NotedPorts& notes;
  };

  Io<std::unique_ptr<SerialPort>> Open(int number) override {
    if (number == 2 && com2_fault) return *com2_fault;
    opened = number;
    return {std::make_unique<Port>(*this)};
  }

  std::optional<IoError> com2_fault;
  bool clear_to_send = true;

  int opened = 0;
  std::optional<LineSettings> settings;
  bool lines_raised = false;
  std::string written;
};

struct SerialDrivers : testing::Test {
  NotedPorts ports;
  EventLoop events;
  UartDriver uart{ports, events};
  BiosDriver bios{ports, events, [](std::string_view message) { ADD_FAILURE() << message; }};
};

TEST_F(SerialDrivers, WhatTheBiosDriverRefusesTheOtherMakesTheBestOf) {
  const struct {
    PortParams params;
    LineSettings line;
    bool bios_takes_it;
  } cases[] = {
      {{1, 110, 'E', 7, 1}, {110, Parity::Even, 7, 1}, true},
      {{1, 9600, 'O', 8, 2}, {9600, Parity::Odd, 8, 2}, true},
      {{1, 4800, 'N', 8, 1}, {4800, Parity::None, 8, 1}, true},
      {{1, 19200, 'N', 8, 1}, {9600, Parity::None, 8, 1}, false},
      {{1, 1200, 'e', 7, 1}, {1200, Parity::Even, 7, 1}, false},
      {{1, 1200, 'M', 7, 1}, {1200, Parity::None, 7, 1}, false},
      {{1, 1200, 'E', 6, 1}, {1200, Parity::Even, 8, 1}, false},
      {{1, 1200, 'E', 7, 3}, {1200, Parity::Even, 7, 1}, false},
  };
  for (const auto& [params, line, bios_takes_it] : cases) {
    SCOPED_TRACE(Concat(params.baud, params.parity, params.data_bits, params.stop_bits));
    EXPECT_TRUE(uart.Open(params));
    EXPECT_EQ(std::exchange(ports.settings, std::nullopt), line);
    EXPECT_EQ(bios.Open(params), bios_takes_it);
    EXPECT_EQ(ports.settings, bios_takes_it ? std::optional(line) : std::nullopt);
  }
}

TEST_F(SerialDrivers, Com1StandsInForAPortThatIsMissingButNotForOneThatIsBarred) {
  EXPECT_TRUE(uart.Open({.port = 2}));
  EXPECT_EQ(ports.opened, 2);
  ports.com2_fault = IoError::AccessDenied;
  EXPECT_FALSE(uart.Open({.port = 2}));
  EXPECT_FALSE(uart.Send('x'));
  ports.com2_fault = IoError::NotReady;
  EXPECT_TRUE(uart.Open({.port = 2}));
  EXPECT_EQ(ports.opened, 1);
}

TEST_F(SerialDrivers, OnlyTheUsualDriverWaitsForClearToSend) {
  ports.clear_to_send = false;
  ASSERT_TRUE(uart.Open({}) && bios.Open({}));
  EXPECT_FALSE(uart.Send('u'));
  EXPECT_TRUE(ports.lines_raised);
  EXPECT_TRUE(bios.Send('b'));
  EXPECT_EQ(ports.written, "b");
}

using AsyncLine = RigTest;

TEST_F(AsyncLine, ReadsItsParametersFromTheConfiguration) {
  const auto params_of = [&](const std::vector<std::string>& lines) {
    disk.Write(sample::kConfigFile, sample::TextOf(lines));
    Config config(environment, files);
    return ReadPortParams(config);
  };
  EXPECT_EQ(params_of({"DGPORT=2", "DGBAUD=4800", "DgParity=o", "DGWORD=8", "DGSTOP=2"}),
            (PortParams{2, 4800, 'O', 8, 2}));
  EXPECT_EQ(params_of({"DGPORT=", "DGBAUD=fast", "DGPARITY=ODD"}), (PortParams{1, 1200, 'E', 7, 1}));
}

TEST_F(AsyncLine, EitherDriverCarriesEveryByteOfABurstLongerThanTheRing) {
  std::string burst;
  for (int i = 0; i < 2000; ++i) burst += static_cast<char>(i % 251);
  for (const char* driver : {"DGBIOS=NO", "DGBIOS=YES"}) {
    disk.Configure(driver);
    ScriptedTablet tablet;
    tablet.Answer("?", burst);
    environment.variables["KV_COM1"] = tablet.Path();
    std::string received;
    Run("", [&](Services& s) {
      Async async(s.machine, s.config, s.console, s.key_source);
      ASSERT_TRUE(async.Async_Open({}) && async.Async_Send('?'));
      while (received.size() < burst.size() &&
             s.console.WaitUntil([&] { return async.Async_HasChar(); }, kPatience)) {
        s.machine.events.Poll();
        received += async.Async_Receive().value();
      }
    });
    EXPECT_EQ(received, burst) << driver;
  }
}

TEST_F(AsyncLine, BiosErrorsGoToTheErrorRoutineOrElseEndTheProgram) {
  disk.Configure("DGBIOS=yes");
  Run(Repeat(kCtrlA[0], 4), [](Services& s) {
    Async async(s.machine, s.config, s.console, s.key_source);
    s.key_source.SetKeySrcErrProc(s.errors, {});
    EXPECT_FALSE(async.Async_Send('x') || async.Async_Receive() || async.Async_HasChar());
    EXPECT_TRUE(async.Async_Open({}));
    EXPECT_FALSE(async.Async_HasChar());
  });
  EXPECT_THAT(Boxes(),
              ElementsAre(HasSubstr("ASYNC: Can not send, port was never openned "),
                          HasSubstr("ASYNC: Can not check port, port was never opened "),
                          HasSubstr("Aynx_Has_Char: port was never opened "),
                          testing::AllOf(HasSubstr("ASYNC: Unable to open port."), HasSubstr("(-1)"))));

  Run("", [](Services& s) {
    Async(s.machine, s.config, s.console, s.key_source).Async_Receive();
    ADD_FAILURE() << "the program went on";
  });
  EXPECT_EQ(Transcript(), "ASYNC: Can not check port, port was never opened \n");
}

}  // namespace
}  // namespace kv::test
