// Writes the hostile-skin corpus for the end-to-end test: each case into a folder of its
// own below the output folder, and one line per case on the standard output:
// "<case>\t<path to open>\t<case folder>". A preferences case writes its store where the
// program looks when XDG_CONFIG_HOME is "<case folder>/config".
//
// Usage: make_hostile_skins <tests/data/hostile> <output folder>

#include "hostileskins.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        QTextStream(stderr) << "usage: make_hostile_skins <tests/data/hostile> <output folder>\n";
        return 2;
    }
    QTextStream out(stdout);
    int number = 0;
    for (const QString &name : HostileSkins::names()) {
        const QString root = arguments.at(2) + QStringLiteral("/case%1").arg(++number, 2, 10, QLatin1Char('0'));
        const QString prefs = root + QStringLiteral("/config/Morvanta/Morvanta Prefs");
        const QString opened = HostileSkins::make(name, root, arguments.at(1), prefs);
        if (opened.isEmpty()) {
            QTextStream(stderr) << "could not make " << name << '\n';
            return 1;
        }
        out << name << '\t' << opened << '\t' << root << '\n';
    }
    return 0;
}
