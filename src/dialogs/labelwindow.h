#pragma once

#include "propertydialog.h"

#include <QByteArray>

class ColorWell;
class NamedComboBox;
class QCheckBox;
class QLineEdit;
struct ElementKind;

// The properties of a text label on a page or a popup: where it sits, how large it is,
// its font, colour, alignment and boldness, and whether it shows its own text or one of
// the launcher's live values. Nothing reaches the working copy before OK.
class LabelWindow : public PropertyDialog
{
    Q_OBJECT

public:
    LabelWindow(SkinDocument &document, Prompts &prompts, QWidget *parent = nullptr);

    // Fills the size list with the sizes the font comes in and selects the label's
    // stored size there, or else the font's first size. Always true.
    bool SwitchFontSize(const QString &fontName);

protected:
    void okPressed() override;

private:
    void buildPlaceFields();
    void buildStyleFields();
    void showRecord();
    void showLabelType();
    void labelTypeChanged();

    // The range checks on leaving X and Y: the label's stored size must fit the area.
    void keepXInside();
    void keepYInside();
    bool validate();
    bool checkStorable();
    void storeRecord();

    const ElementKind &m_kind;
    QLineEdit *xelement = nullptr;
    QLineEdit *yelement = nullptr;
    QLineEdit *widthelement = nullptr;
    QLineEdit *heightelement = nullptr;
    NamedComboBox *fontname = nullptr;
    NamedComboBox *fontsize = nullptr;
    ColorWell *ColorWell1 = nullptr;
    NamedComboBox *align = nullptr;
    NamedComboBox *labeltyp = nullptr;
    QLabel *StaticLabel = nullptr;
    QLineEdit *labeltext = nullptr;
    QCheckBox *bold = nullptr;
    // The label's colour as stored, until the user picks another.
    QByteArray TempColors;
};
