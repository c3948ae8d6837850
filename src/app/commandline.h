#pragma once

#include <QString>

class QCoreApplication;

// The program's command line: morvanta [--help] [--version] [FILE].
namespace CommandLine {

// The main skin file to open at start, empty for none. --help and --version print their
// text and end the run, and so does a wrong command line, with its error.
QString mainSkinFile(const QCoreApplication &application);

} // namespace CommandLine
