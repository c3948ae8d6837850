#pragma once

#include "propertydialog.h"

#include <QByteArray>
#include <QSize>

#include <optional>

class NamedComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Names the active page, chooses its full-screen mode and its background picture. The
// mode and the background go into the skin the moment they are chosen, because the
// background's required size follows the mode; Cancel puts back what the dialog found,
// and takes back a page that was only just added.
class PagePrefWindow : public PropertyDialog
{
    Q_OBJECT

public:
    PagePrefWindow(SkinDocument &document, Prompts &prompts, QWidget *parent = nullptr);

    QLineEdit *PageName = nullptr;
    NamedComboBox *PopupFullScreen = nullptr;
    QLabel *BackgroundText = nullptr;
    QPushButton *ButtonOpen = nullptr;

protected:
    void okPressed() override;
    void takeBack() override;

private:
    void PopupFullScreen_Change(int position);
    void ButtonOpen_Action();

    // The stored background's size; none, after telling why, when the file is missing
    // or cannot be read. An empty reference gives an empty size.
    std::optional<QSize> storedBackgroundSize();
    bool namesFit();

    QByteArray mode() const;
    QByteArray background() const;
    void setMode(const QByteArray &mode);
    void setBackground(const QByteArray &reference);

    const int m_page;
    const QByteArray m_foundMode;
    const QByteArray m_foundBackground;
};
