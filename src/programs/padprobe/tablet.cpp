/*
 * Keeps constant records of line settings, command strings and report bit positions, and picks one
 * by tablet type. A Tablet copies its record when it is made, so a change to that copy does not
 * reach these constants.
 */
#include "programs/padprobe/tablet.h"

namespace kv::padprobe {
namespace {

// The first byte carries both signs, the flags and the buttons. Its masks do not overlap. At radix
// 128 a low byte of 5 and a high byte of 2 make 5 + 2 * 128 = 261.
constexpr TabletRec kRx{
    .parity = Parity::Odd,
    .data_bits = 8,
    .stop_bits = 1,
    .commands = {.initialise = "D",
                 .request_position = "P",
                 .request_extent = "a",
                 .nominal_resolution = "h"},
    .nominal_resolution = 500,
    .report = {.length = 5,
               .sync_mask = 0x80,
               .radix = 128,
               .x = {.low = 2, .high = 3, .sign = {1, 0x10}},
               .y = {.low = 4, .high = 5, .sign = {1, 0x08}},
               .sign_means_positive = true,
               .out_of_proximity = {1, 0x40},
               .identifier = {1, 0x20},
               .buttons = {1, 0x07}},
};

// No parity is given, so SetupUart falls back to Parity::None. The third byte of an axis weighs 64
// * 64 = 4096, and shares its byte with the sign.
constexpr TabletRec kKrtz{
    .data_bits = 7,
    .stop_bits = 2,
    .commands = {.initialise = "\033M3",
                 .request_position = "\033G",
                 .request_extent = "\033a",
                 .nominal_resolution = "\033C2",
                 .exit = "\033Z"},
    .nominal_resolution = 1000,
    .report = {.length = 8,
               .sync_mask = 0x40,
               .radix = 64,
               .x = {.low = 3, .high = 4, .third = 5, .sign = {5, 0x10}},
               .y = {.low = 6, .high = 7, .third = 8, .sign = {8, 0x10}},
               .out_of_proximity = {1, 0x01},
               .identifier = {1, 0x02},
               .buttons = {2, 0x1F}},
};

// The sign, proximity and identifier bits keep index 0, which tests as false: this report has
// none.
constexpr TabletRec kDotslate{
    .parity = Parity::Even,
    .data_bits = 7,
    .stop_bits = 2,
    .commands = {.initialise = "D",
                 .request_position = "P",
                 .request_extent = "a",
                 .nominal_resolution = "e"},
    .nominal_resolution = 200,
    .report = {.length = 5,
               .sync_mask = 0x40,
               .radix = 64,
               .x = {.low = 2, .high = 3},
               .y = {.low = 4, .high = 5},
               .buttons = {1, 0x3C}},
};

}  // namespace

// Vnx takes the default branch and so shares the KRTZ record.
const TabletRec& RecordOf(TabletType type) {
  switch (type) {
    case TabletType::Rx: return kRx;
    case TabletType::Dotslate: return kDotslate;
    default: return kKrtz;
  }
}

}  // namespace kv::padprobe
