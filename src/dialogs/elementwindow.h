#pragma once

#include "propertydialog.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <utility>

class AppIdWindow;
class NamedComboBox;
class QGroupBox;
class TestCanvas;
class ViewOptions;
struct ElementKind;

// Edits a picture, a button, the lock or the trash icon of the active page or popup:
// its command and argument, its pictures and its position. It works on the document's
// working copy of the selected element; chosen pictures go there at once, so the test
// canvas can show them, and OK writes the whole copy back.
class ElementWindow : public PropertyDialog
{
    Q_OBJECT

public:
    ElementWindow(SkinDocument &document, Prompts &prompts, const ViewOptions &view, QWidget *parent = nullptr);

    QGroupBox *GroupBox1 = nullptr; // "Command"
    QLabel *LabelCommand = nullptr;
    NamedComboBox *PopupCommand = nullptr;
    QLabel *LabelArgument = nullptr;
    QLineEdit *Argument = nullptr;          // free text
    NamedComboBox *PopupArgument = nullptr; // a page or popup, in the same place
    QGroupBox *GroupBox4 = nullptr;         // "Images"
    QLabel *LabelBmp = nullptr, *TextBmp = nullptr;
    QPushButton *OpenBmp = nullptr;
    QLabel *LabelBmpMask = nullptr, *TextBmpMask = nullptr;
    QPushButton *OpenBmpMask = nullptr;
    QLabel *LabelPressed = nullptr, *TextPressed = nullptr;
    QPushButton *OpenPressed = nullptr;
    QLabel *LabelPressedMask = nullptr, *TextPressedMask = nullptr;
    QPushButton *OpenPressedMask = nullptr;
    QGroupBox *GroupBox2 = nullptr; // "Coordinates"
    QLineEdit *xelement = nullptr;
    QLineEdit *yelement = nullptr;
    QGroupBox *GroupBox3 = nullptr; // "Test"
    TestCanvas *CanvasTest = nullptr;

    // The application UID last taken over for "Start application"; the chooser
    // preselects it.
    const QString &tempArgument() const { return m_tempArgument; }

    // The picture and mask the test canvas shows in the normal or the pressed state,
    // from the working copy; empty where the element has none.
    std::pair<QByteArray, QByteArray> getCanvasElements(bool pressed) const;
    // True when nothing is missing; otherwise names what is in one message.
    bool validate();

protected:
    void okPressed() override;
    // Puts the working copy back as the dialog found it.
    void takeBack() override;
    // Shows the Application-ID chooser modally; true when the user confirmed it.
    virtual bool runAppIdChooser(AppIdWindow &chooser);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum Row { BitmapRow, BitmapMaskRow, PressedRow, PressedMaskRow, RowCount };
    struct PictureRow
    {
        QLabel *label = nullptr;
        QLabel *text = nullptr;
        QPushButton *open = nullptr;
        int column = -1; // none: the element has no such picture
        int missingCode = 0;
    };

    void buildCommandGroup();
    void buildImagesGroup();
    PictureRow &buildPictureRow(Row row, const QString &captionText, int missingCode);
    void buildCoordinatesGroup();
    void buildTestGroup();
    void assignPictureColumns();
    void useIconLayout();

    void showCoordinates();
    void showCommand();
    void showPictureRows();
    void showArgument();
    void PopupCommand_Change(int position);
    void fillArgumentList(bool pages);
    void showState(bool pressed);
    void showFileName(const PictureRow &row);
    void choosePicture(Row row);
    void chooseApplication();

    void clampX();
    void clampY();
    bool fieldsCanBeStored();
    void writeWorkingCopy();

    bool isButton() const;
    QByteArray column(int column) const;

    const ViewOptions &m_view;
    const ElementKind *m_kind = nullptr;
    std::array<PictureRow, RowCount> m_rows;
    QList<QByteArray> m_foundElement;
    QString m_tempArgument;
};
