#include "screen/printer_fault.h"

#include "kit/strings.h"

namespace kv {

std::string PrinterFaultText(IoError error) {
  switch (error) {
    case IoError::DiskFull: return "Out of space on disk.";
    case IoError::NotOpen: return "Printer is not open. ";
    case IoError::NotOpenForOutput: return "Printer is not open for output. ";
    case IoError::NotReady: return "Unable to print. Please check printer. ";
    case IoError::OutOfPaper: return "Printer is out of paper. ";
    case IoError::WriteFault: return "Unable to print. Please check printer";
    case IoError::HardwareFailure: return "Printer hardware error. ";
    default: return Concat("Error occured with printer --> I/O error : ", error);
  }
}

}  // namespace kv
