#include "app/app.h"
#include "app/commandline.h"
#include "morvantaversion.h"

#include <QApplication>

#include <csignal>

int main(int argc, char *argv[])
{
#ifdef SIGXFSZ
    // Past a file-size limit the system would end the program, losing every unsaved
    // edit; ignored, the write comes up short and the save reports it like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvanta"));
    QApplication::setApplicationVersion(QLatin1String(MorvantaVersion::Text));
    const QString mainSkinFile = CommandLine::mainSkinFile(application);
    App app;
    app.Open(mainSkinFile);
    return application.exec();
}
