#pragma once

#include "propertydialog.h"

#include <QByteArray>
#include <QList>
#include <QSize>

#include <optional>

class NamedComboBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Names the active popup and sets its background picture, its place and size on the
// phone screen and when the phone closes it. The background goes into the skin the
// moment it is chosen; everything else waits for OK. Cancel puts the background back
// and takes back a popup that was only just added.
class PopupPrefWindow : public PropertyDialog
{
    Q_OBJECT

public:
    PopupPrefWindow(SkinDocument &document, Prompts &prompts, QWidget *parent = nullptr);

    QLineEdit *PopupName = nullptr;
    QLabel *BackgroundText = nullptr;
    QPushButton *ButtonOpen = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QCheckBox *CheckSize = nullptr;
    QLineEdit *LocationX = nullptr;
    QLineEdit *LocationY = nullptr;
    QLineEdit *LocationWidth = nullptr;
    QLineEdit *LocationHeight = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    NamedComboBox *PopupAny = nullptr;
    NamedComboBox *PopupFocus = nullptr;
    NamedComboBox *PopupOther = nullptr;
    NamedComboBox *PopupIndicator = nullptr;

protected:
    void okPressed() override;
    void takeBack() override;

private:
    void buildLocation();
    void buildCloseHandling();
    QLineEdit *addLocationField(const QString &label, const QRect &labelRect, const QRect &fieldRect);
    NamedComboBox *addCloseMenu(const QString &label, const QString &toolTip, int top);
    void fillFromSkin();
    void CheckSize_Open();
    void CheckSize_Action(bool on);
    void ButtonOpen_Action();
    void showSize(QSize size);
    bool fieldsFit();
    void writeToSkin();

    enum class Quietly { No, Yes };
    // The stored background's size; none when there is none to measure, after telling
    // why unless asked to keep quiet.
    std::optional<QSize> backgroundSize(Quietly quietly);
    QByteArray background() const;
    void setBackground(const QByteArray &reference);
    QList<NamedComboBox *> closeMenus() const;

    const int m_popup;
    const QByteArray m_foundBackground;
    const QList<QByteArray> m_foundLocation;
};
