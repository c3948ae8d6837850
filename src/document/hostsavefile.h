#pragma once

#include <QFile>
#include <QString>

// QSaveFile for the names a skin holds: the new version is written to a file beside the
// file and renamed over it at commit(), so that a failed write leaves the previous
// version whole; but both are reached by the bytes of their names (see HostFile), which
// QSaveFile would re-encode. A symbolic link is followed, as QSaveFile does: the file it
// leads to is replaced and the link stays.
class HostSaveFile : public QFile
{
public:
    explicit HostSaveFile(const QString &path);
    ~HostSaveFile() override; // discards a version never committed

    // For writing only: a new, empty version.
    bool open(OpenMode mode) override;
    // After a failure: commit() then discards the new version.
    void cancelWriting() { m_cancelled = true; }
    // Closes the new version and renames it over the file. False when anything went
    // wrong since open(); the previous version is then left as it was.
    bool commit();

protected:
    qint64 writeData(const char *data, qint64 length) override;

private:
    // Private, as QSaveFile's: closing without commit() discards the new version.
    void close() override;

    QString m_path;
    QString m_temporary; // the new version's path while it is open
    bool m_cancelled = false;
    bool m_writeFailed = false;
};
