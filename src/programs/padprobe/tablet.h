// The tablets that PADPROBE knows, and what it has found out about the one that is attached.
#pragma once

#include <optional>
#include <string_view>

#include "platform/serial_port.h"

namespace kv::padprobe {

// Numbered as in the list that the user chooses from. A VNX is a KRTZ once it has been woken.
enum class TabletType { Rx = 1, Krtz, Dotslate, Vnx };

// Some bits of a report's byte. The bytes count from 1, and 0 means that the report has no such bits.
struct ReportBits {
  int index = 0;
  unsigned mask = 0;

  explicit operator bool() const { return index > 0; }
};

// The bytes that hold one coordinate.
struct AxisLayout {
  int low = 0;
  int high = 0;
  int third = 0;
  ReportBits sign{};
};

struct ReportLayout {
  int length = 0;
  unsigned sync_mask = 0;  // set in a report's first byte and in no other
  int radix = 0;           // the weight of a coordinate's byte over the one below it
  AxisLayout x;
  AxisLayout y;
  bool sign_means_positive = false;
  ReportBits out_of_proximity{};
  ReportBits identifier{};
  ReportBits buttons;
};

struct TabletCommands {
  std::string_view initialise;
  std::string_view request_position;
  std::string_view request_extent;      // the far corner, at the resolution in force
  std::string_view nominal_resolution;  // puts that resolution in force
  std::string_view exit{};
};

struct TabletRec {
  std::optional<Parity> parity{};  // none where the user has to say
  int data_bits = 0;
  int stop_bits = 0;
  TabletCommands commands;
  int nominal_resolution = 0;
  ReportLayout report;
};

const TabletRec& RecordOf(TabletType type);

struct AxisGeom {
  int resolution = 0;  // lines per inch
  double size = 0;     // inches
};

struct TabletGeom {
  AxisGeom x;
  AxisGeom y;
};

struct Tablet {
  explicit Tablet(TabletType its_type) : type(its_type), record(RecordOf(its_type)) {}

  TabletType type;
  TabletRec record;
  int baud = 0;
  TabletGeom geom;
};

}  // namespace kv::padprobe
