/*
 * Parses the command line with Qt's parser into at most one skin file path, which is empty when no
 * file is given.
 */
#include "commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace CommandLine {

QString mainSkinFile(const QCoreApplication &application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Edits the skins of Velmora, a launcher for phones."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The main skin file to open."),
                                 QStringLiteral("[FILE]"));
    // process prints and ends the run for --help, --version and unknown options, before the file
    // count is looked at.
    parser.process(application);

    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        // The way the parser ends a run on its own errors.
        std::fputs("Only one skin can be opened at a time.\n", stderr);
        std::exit(EXIT_FAILURE);
    }
    // value(0) gives an empty string when no file was given, so no index check is needed.
    return files.value(0);
}

} // namespace CommandLine
