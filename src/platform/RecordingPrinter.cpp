/*
 * Attaches the recording device to the shared `Printer` for its lifetime.
 */
#include "platform/RecordingPrinter.h"

RecordingPrinter::RecordingPrinter() {
  Printer.Reset();
  Printer.SetDevice(this);
}

RecordingPrinter::~RecordingPrinter() {
  // Passes nullptr, not the device attached before, so recorders do not nest.
  Printer.SetDevice(nullptr);
  Printer.Reset();
}

QStringList RecordingPrinter::textStrings() const {
  QStringList strings;
  for (const PrintedText& text : texts) strings << text.text;
  return strings;
}
