#pragma once

#include "propertydialog.h"

#include <QByteArray>
#include <QList>

class NamedComboBox;
class QGroupBox;
class TestCanvas;
class ViewOptions;

// Edits a today indicator of the page: which of the phone's today data it indicates, its
// selected, deselected and pressed pictures with their masks, and its position. Two
// canvases preview the selected and the deselected look; pressing one shows the pressed
// look on it. Picture choices reach the working copy at once, so the previews and a
// dialog opened again show them; Cancel puts the working copy back as it was found.
class IndicatorWindow : public PropertyDialog
{
    Q_OBJECT

public:
    IndicatorWindow(SkinDocument &document, Prompts &prompts, const ViewOptions &view, QWidget *parent = nullptr);

    NamedComboBox *PopupCommand = nullptr;
    // The file names of the six pictures, and the buttons that choose them.
    QLabel *TextSel = nullptr;
    QLabel *TextSelMask = nullptr;
    QLabel *TextPressed = nullptr;
    QLabel *TextPressedMask = nullptr;
    QLabel *TextDe = nullptr;
    QLabel *TextDeMask = nullptr;
    QPushButton *OpenSel = nullptr;
    QPushButton *OpenSelMask = nullptr;
    QPushButton *OpenPressed = nullptr;
    QPushButton *OpenPressedMask = nullptr;
    QPushButton *OpenDe = nullptr;
    QPushButton *OpenDeMask = nullptr;
    QLineEdit *xelement = nullptr;
    QLineEdit *yelement = nullptr;
    TestCanvas *CanvasSelTest = nullptr;
    TestCanvas *CanvasDeTest = nullptr;

protected:
    void okPressed() override;
    void takeBack() override;

private:
    enum class Look { Selected, Deselected, Pressed };

    void buildCommand();
    void buildImages();
    void addPictureRow(QWidget *group, int row, const QString &captionText, int column, QLabel *&text,
                       QPushButton *&open);
    void buildCoordinates();
    void buildCanvases();

    void choosePicture(int column, QLabel *text);
    void showLook(TestCanvas *canvas, Look look);
    void clampX();
    void clampY();
    bool validate();
    bool numbersFit();

    const ViewOptions &m_view;
    QList<QByteArray> m_foundRecord;
};
