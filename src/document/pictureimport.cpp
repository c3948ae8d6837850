/*
 * Lets the user choose a picture file, checks that it can be decoded and fits, and copies it into
 * the skin's "Bitmaps" folder, giving back the reference to store. `choosePicture` takes these
 * steps in order: the file chooser, then the decode, then the caller's size check, then the name
 * check, then the copy. Each step that fails stops there, with the reference left empty.
 * `addPicture` puts that reference into one column of a record.
 */
#include "pictureimport.h"

#include "fieldtext.h"
#include "hostfile.h"
#include "skinpaths.h"
#include "skinpicture.h"
#include "validation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace PictureImport {

namespace {

const QByteArray BitmapsFolder = QByteArrayLiteral("Bitmaps");

void refuse(const QString &heading, const QString &text, Prompts &prompts)
{
    Validation::ErrorMessage(heading, text, prompts);
}

// Copies the chosen file into the skin's "Bitmaps" folder, making the folder when missing.
bool copyIntoBitmaps(const QString &chosen, const QString &skinFolder, const QString &target, Prompts &prompts)
{
    const QString folder = SkinPaths::hostPath(skinFolder, BitmapsFolder);
    // `mkpath` also succeeds when the folder is already there.
    if (!QDir().mkpath(folder)) {
        refuse(QStringLiteral("The folder could not be made:"), folder, prompts);
        return false;
    }
    if (!QFile::copy(chosen, target)) {
        refuse(QStringLiteral("The picture could not be copied into the skin:"), target, prompts);
        return false;
    }
    return true;
}

}

QStringList nameFilters()
{
    // Qt's wildcards are case-sensitive on Linux; the class form finds ".BMP" and ".Bmp" too.
    return {QStringLiteral("BMP pictures (*.[bB][mM][pP])"), QStringLiteral("All files (*)")};
}

QString GetFileNameFromPath(const QString &path)
{
    static const QString separators = QStringLiteral(":/\\|");
    // This scans from the end for a separator with a '.' somewhere after it. "Bitmaps:face.bmp"
    // gives "face.bmp", while "Bitmaps:face" has no dot after its colon and comes back whole.
    for (qsizetype at = path.size() - 1; at >= 0; --at) {
        if (separators.contains(path.at(at)) && path.indexOf(QLatin1Char('.'), at + 1) >= 0)
            return path.mid(at + 1);
    }
    return path;
}

QString GetFileNameFromPath(const QByteArray &path)
{
    // Each byte is read as one Latin-1 character.
    return GetFileNameFromPath(QString::fromLatin1(path));
}

Choice choosePicture(const QString &skinFolder, Prompts &prompts, const SizeCheck &fits)
{
    Choice choice;
    const QString chosen = prompts.chooseFileToOpen(QStringLiteral("Choose a Picture"), nameFilters());
    if (chosen.isEmpty())
        return choice;

    QImage picture;
    const Result read = SkinPicture::read(chosen, picture);
    if (!read.ok()) {
        refuse(QStringLiteral("This file is no picture the phone can show:"), read.text(), prompts);
        return choice;
    }
    // `chosen` and `size` are set before the size check. A caller can then tell a picture that did
    // not fit, with its size, from a cancelled choice.
    choice.chosen = true;
    choice.size = picture.size();
    if (!fits(choice.size))
        return choice;

    const QString name = QFileInfo(chosen).fileName();
    // The reference joins folder and name with ':', so a colon in the name would split it wrongly.
    // Commas and quotes cannot be stored in the skin's records.
    if (name.contains(QLatin1Char(':')) || FieldText::problem(name)) {
        refuse(QStringLiteral("The skin files cannot name this picture:"),
               name + QStringLiteral("\n\nRename it without \":\", \",\" or a double quote."), prompts);
        return choice;
    }
    // "face.bmp" gives the reference "Bitmaps:face.bmp", with the name as the host's file-name
    // bytes.
    const QByteArray reference = BitmapsFolder + ':' + HostFile::encodeName(name);
    const QString target = SkinPaths::hostPath(skinFolder, reference);
    // A file already at that name is kept as it is and referenced, and nothing is copied over it.
    const bool alreadyThere = HostFile::status(target).exists;
    if (!alreadyThere && !copyIntoBitmaps(chosen, skinFolder, target, prompts))
        return choice;
    choice.reference = reference;
    return choice;
}

bool addPicture(QList<QByteArray> &record, int column, const QString &skinFolder, Prompts &prompts,
                const SizeCheck &fits)
{
    // A column outside the record gives false before any prompt is shown.
    if (column < 0 || column >= record.size())
        return false;
    const Choice choice = choosePicture(skinFolder, prompts, fits);
    // An empty reference covers a cancel, an unreadable file, a picture that does not fit, a
    // refused name and a failed copy. In each case the record is left unchanged.
    if (choice.reference.isEmpty())
        return false;
    record[column] = choice.reference;
    return true;
}

}
