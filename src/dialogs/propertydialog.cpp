/*
 * Base for the property dialogs: a fixed-size modal window that holds the document and the
 * prompts, with shared helpers for captions, OK and Cancel buttons, validation codes and
 * focus-leave checks. OK calls the subclass's okPressed, which decides whether to accept. Cancel,
 * Escape and closing all go through reject, which first calls the subclass's takeBack.
 */
#include "propertydialog.h"

#include "document/prompts.h"
#include "document/skindocument.h"
#include "document/validation.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

PropertyDialog::PropertyDialog(SkinDocument &document, Prompts &prompts, const QString &title, QSize size,
                               QWidget *parent)
    : QDialog(parent)
    , m_document(document)
    , m_prompts(prompts)
{
    setWindowTitle(title);
    setFixedSize(size);
    setModal(true);
}

// OK is the default button, so Return in a line edit triggers okPressed; Cancel is not
// auto-default, so it never takes that role.
void PropertyDialog::placeButtons(const QRect &cancel, const QRect &ok, const QString &okCaption)
{
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setGeometry(cancel);
    ButtonCancel->setAutoDefault(false);
    ButtonOk = new QPushButton(okCaption, this);
    ButtonOk->setGeometry(ok);
    ButtonOk->setDefault(true);
    connect(ButtonCancel, &QPushButton::clicked, this, &PropertyDialog::reject);
    connect(ButtonOk, &QPushButton::clicked, this, &PropertyDialog::okPressed);
}

void PropertyDialog::reject()
{
    // A dialog without Cancel (a new skin's) can only be left by a successful OK.
    if (ButtonCancel && !ButtonCancel->isEnabled())
        return;
    // takeBack runs before QDialog::reject, so the skin is restored before the dialog closes.
    takeBack();
    QDialog::reject();
}

QLabel *PropertyDialog::caption(const QString &text, QWidget *field, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(field);
    QString name = text;
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    field->setAccessibleName(name);
    return label;
}

// Zero means the check passed. The first positive code sends the whole list, zeros included, to
// the error message and returns false.
bool PropertyDialog::validateCodes(QList<int> codes)
{
    for (int code : codes) {
        if (code > 0) {
            Validation::ValidateErrorMessage(codes, m_prompts);
            return false;
        }
    }
    return true;
}

// Installing the filter routes the field's events through eventFilter, so the check runs each time
// the field loses focus.
void PropertyDialog::whenLeft(QLineEdit *field, std::function<void()> check)
{
    m_leaveChecks.insert(field, std::move(check));
    field->installEventFilter(this);
}

bool PropertyDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto check = m_leaveChecks.constFind(watched);
        if (check != m_leaveChecks.constEnd())
            (*check)();
    }
    // The event is always passed on, so the field still handles its own focus change.
    return QDialog::eventFilter(watched, event);
}

// The change is named by whether the selected element is already stored.
void PropertyDialog::storeElement()
{
    m_document.setElement(m_document.isSelectedElementStored() ? QStringLiteral("Element Properties")
                                                                : QStringLiteral("Add Element"));
}
