#pragma once

// The benchmarks' page: every kind of element at every slot, each with pictures of its
// own, in a folder of their own.

#include "document/skindocument.h"
#include "editor/mainwindow.h"
#include "scriptedprompts.h"
#include "widgets/viewoptions.h"

#include <QCursor>
#include <QDir>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

namespace BenchPage {

inline QImage pattern(int width, int height, bool mask)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, mask ? ((x / 8 + y / 8) % 2 ? 0xffffffff : 0xff000000) : qRgb(x * 4, y * 4, 128));
    }
    return image;
}

// Saves a picture into the folder's Bitmaps, lists its file and returns its model path.
inline QByteArray savePicture(const QString &folder, QStringList &files, const QString &name, const QImage &image)
{
    const QString path = folder + QStringLiteral("/Bitmaps/") + name;
    image.save(path, "BMP");
    files << path;
    return "Bitmaps:" + name.toLatin1();
}

// Fills plane 0 of every picture kind of a surface to 20 slots, each element with a
// picture (and mask) `side` pixels square of its own, placed `step` apart within `room`.
inline void fillPictureKinds(Skin &skin, Surface surface, const QString &folder, QStringList &files, int side,
                             QPoint step, QSize room)
{
    for (const ElementKind &kind : ElementKinds::all()) {
        if (kind.surface != surface || kind.pictureColumn() < 0)
            continue;
        ElementTable &table = skin.table(kind);
        for (int slot = 0; slot < ElementKinds::DefaultSlots; ++slot) {
            QList<QByteArray> record(table.columnCount());
            record[kind.xColumn()] = QByteArray::number(slot * step.x() % room.width());
            record[kind.yColumn()] = QByteArray::number(slot * step.y() % room.height());
            const QString name = QStringLiteral("%1_%2").arg(kind.identifierText()).arg(slot);
            record[kind.pictureColumn()] =
                savePicture(folder, files, name + QStringLiteral(".bmp"), pattern(side, side, false));
            if (kind.maskColumn() >= 0)
                record[kind.maskColumn()] =
                    savePicture(folder, files, name + QStringLiteral("_mask.bmp"), pattern(side, side, true));
            table.setRecord(0, slot, record);
        }
    }
}

// Fills every page table of the skin to its 20 slots, each element with its own files.
inline QStringList buildMaximalPage(SkinDocument &document, const QString &folder)
{
    Skin &skin = document.skin();
    QDir(folder).mkpath(QStringLiteral("Bitmaps"));
    QStringList files;
    skin.AbsolutPathToSkin = folder + QLatin1Char('/');
    skin.PageProperties = {{"0", "page_0", "Home"}};
    skin.sizePageTables();
    skin.FullscreenProperties[0] = "0";
    skin.BackgroundProperties[0] =
        savePicture(folder, files, QStringLiteral("background.bmp"), pattern(208, 276, false));
    document.setActivePage(0, QStringLiteral("page"));
    fillPictureKinds(skin, Surface::Page, folder, files, 64, QPoint(7, 11), QSize(144, 212));
    for (int slot = 0; slot < ElementKinds::DefaultSlots; ++slot) {
        skin.LabelProperties.setRecord(0, slot, {QByteArray::number(slot * 5), QByteArray::number(slot * 12), "120",
                                                 "14", "Tahoma", "11", "FFFFFF", "1", "1", "0", "Label"});
    }
    skin.TodayProperties.setRecord(0, 0, {"40", "120", "222222", "E21313", "3388CC", "50"});
    return files;
}

// Adds popup 0 over the page: 160 x 200 at (24, 30), every popup kind at 20 slots,
// each element with pictures of its own. Returns its picture files.
inline QStringList buildMaximalPopup(SkinDocument &document, const QString &folder)
{
    Skin &skin = document.skin();
    QStringList files;
    skin.PopUpProperties = {{"0", "popup_0", "Popup"}};
    skin.sizePopupTables();
    skin.PopupLocationProperties.setRecord(0, 0, {"24", "30", "160", "200"});
    skin.PopupBackgroundProperties[0] = savePicture(folder, files, QStringLiteral("popup.bmp"), pattern(160, 200, false));
    fillPictureKinds(skin, Surface::Popup, folder, files, 32, QPoint(5, 9), QSize(128, 168));
    return files;
}

// The editor window, shown, with the maximal page in the document. Make it after the
// QApplication.
struct Editor
{
    Editor()
    {
        document.installSkin(Skin());
        files = buildMaximalPage(document, folder.path());
        window.show();
        // Away from the window, so that showing and hiding controls finds nothing under
        // the mouse, wherever the platform put the window.
        QCursor::setPos(window.frameGeometry().bottomRight() + QPoint(300, 300));
    }

    QTemporaryDir folder;
    SkinDocument document;
    ViewOptions view;
    ScriptedPrompts prompts;
    MainWindow window{document, view, prompts};
    QStringList files; // every picture of the page
};

}
