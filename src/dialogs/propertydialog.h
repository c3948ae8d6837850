#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

class Prompts;
class QLabel;
class QLineEdit;
class QPushButton;
class SkinDocument;

// What every property dialog shares: the document it edits and the prompts it asks
// through, its fixed size, "Cancel" and the default button, captions that name their
// fields for screen readers, the missing-values message, and a Cancel that takes back
// whatever the dialog changed on the way (Esc and closing the window are Cancel too).
class PropertyDialog : public QDialog
{
    Q_OBJECT

public:
    QPushButton *ButtonCancel = nullptr;
    QPushButton *ButtonOk = nullptr;

    // Cancel, Esc and the window's close button: takeBack(), then close.
    void reject() override;

protected:
    PropertyDialog(SkinDocument &document, Prompts &prompts, const QString &title, QSize size, QWidget *parent);

    // The two buttons at the given places; the OK button's caption is `okCaption`.
    void placeButtons(const QRect &cancel, const QRect &ok, const QString &okCaption = QStringLiteral("Ok"));
    // Called by OK when the dialog may close.
    virtual void okPressed() = 0;
    // Undoes what the dialog put into the document before OK; nothing by default.
    virtual void takeBack() {}
    // OK of an element's dialog: the working copy goes into the skin as one step, named
    // for adding the element or for changing it.
    void storeElement();

    // A caption label for a field: the field is its buddy and takes the caption,
    // without its colon, as its accessible name.
    QLabel *caption(const QString &text, QWidget *field, QWidget *parent);
    // The missing-values message when any code is above 0; true when none is.
    bool validateCodes(QList<int> codes);
    // Runs `check` whenever `field` loses the keyboard focus (the range checks).
    void whenLeft(QLineEdit *field, std::function<void()> check);

    bool eventFilter(QObject *watched, QEvent *event) override;

    SkinDocument &m_document;
    Prompts &m_prompts;

private:
    QHash<QObject *, std::function<void()>> m_leaveChecks;
};
