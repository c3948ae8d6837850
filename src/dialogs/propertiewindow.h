#pragma once

#include "propertydialog.h"

#include <QByteArray>
#include <QList>

class ColorWell;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

// The skin's title, author and comment, and the six colours of the launcher's menus.
// The "User defined Colors" switch goes into the skin at once; the colours are kept
// here until OK. A skin just created has no Cancel: it must leave with its texts.
class PropertieWindow : public PropertyDialog
{
    Q_OBJECT

public:
    PropertieWindow(SkinDocument &document, Prompts &prompts, QWidget *parent = nullptr);

    QLineEdit *SkinTitle = nullptr;
    QLineEdit *SkinAuthor = nullptr;
    QPlainTextEdit *SkinComment = nullptr;
    QCheckBox *CheckUIColors = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QList<ColorWell *> ColorWells; // ColorWell1 ... ColorWell6, by SkinUIColors index

    // The comment the skin file can carry.
    static constexpr int MaxCommentLength = 50;

protected:
    void okPressed() override;
    void takeBack() override;

private:
    void buildTexts();
    void buildColors();
    void CheckUIColors_Action(bool on);
    bool validate();
    bool textsFit();
    void writeToSkin();

    QList<QByteArray> m_tempUIColors; // the menu colours until OK
    const bool m_tempIsSkinUIColors;  // the switch as found, for Cancel
};
