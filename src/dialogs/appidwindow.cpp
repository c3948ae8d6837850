/*
 * Dialog that helps choose an application UID: a combo box lists a fixed table of named
 * applications and a text field holds the UID. Choosing a listed application fills the field with
 * its UID and disables it, while position 0 empties and enables the field for any other UID. At
 * start the given argument selects its matching row and stays in the field as typed, and after OK
 * the caller reads the field's text through chosenId. The two static lookups translate between
 * combo positions and UIDs using the same table.
 */
#include "appidwindow.h"

#include "widgets/namedcombobox.h"

#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace {

// One table row: the name shown in the combo box and its UID text.
struct Application
{
    const char *name;
    const char *uid;
};

// Position 0 stands for any application not listed; it has no UID of its own.
constexpr std::array<Application, 21> KnownApplications{{
    {"- Other Application -", ""},
    {"Audio", "101F52EB"},
    {"Calc", "10000083"},
    {"Contacts", "10003A74"},
    {"Control Panel", "100051FF"},
    {"FileMan", "101F9D65"},
    {"HandySafe", "10009AED"},
    {"Memo", "100051FB"},
    {"Messages", "100051E3"},
    {"Mobipocket Reader", "10008FA5"},
    {"OggPlay", "1000A661"},
    {"Opera", "10004217"},
    {"Phone", "100051F1"},
    {"Pictures", "101F52F3"},
    {"Remote P800", "101F839F"},
    {"RepliGo", "101F99CA"},
    {"Scap", "10009BBC"},
    {"SlovoEd", "101F5ED6"},
    {"SMan", "101FB40F"},
    {"TaskMan", "101F9D66"},
    {"Video", "101F52F0"},
}};

} // namespace

AppIdWindow::AppIdWindow(const QString &tempArgument, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Application ID"));
    setFixedSize(228, 118);
    setModal(true);

    Applications = new NamedComboBox(QStringLiteral("Application"), this);
    Applications->setGeometry(12, 12, 204, 24);
    for (const Application &application : KnownApplications)
        Applications->addItem(QString::fromLatin1(application.name));
    IdText = new QLineEdit(this);
    IdText->setAccessibleName(QStringLiteral("Application ID"));
    IdText->setGeometry(12, 46, 204, 22);

    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setGeometry(52, 84, 80, 22);
    ButtonCancel->setAutoDefault(false);
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setGeometry(142, 84, 74, 22);
    // OK is the default button, so Return accepts; Cancel is not auto-default so it never takes
    // Return when focused.
    ButtonOk->setDefault(true);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);

    // The signal is connected only afterwards, so selecting the argument's row here does not fire
    // the handler.
    Applications->setCurrentIndex(getIndexForHex(tempArgument));
    // Called by hand once so that the field's enabled state matches the preselected row: enabled
    // for position 0, disabled for a listed application.
    Applications_Change(Applications->currentIndex());
    connect(Applications, &QComboBox::currentIndexChanged, this, &AppIdWindow::Applications_Change);
    // The field shows the argument as it was typed, letter case and all.
    IdText->setText(tempArgument);
}

QString AppIdWindow::getHexForIndex(int position)
{
    // Out-of-range positions, including the -1 of a combo box with no selection, give an empty
    // UID.
    if (position < 0 || position >= int(KnownApplications.size()))
        return {};
    return QString::fromLatin1(KnownApplications.at(position).uid);
}

int AppIdWindow::getIndexForHex(const QString &uid)
{
    // An empty argument selects "- Other Application -" without searching.
    if (uid.isEmpty())
        return 0;
    // The search starts at 1 so the empty UID of position 0 is never matched; "101f52eb" matches
    // the entry at position 1 although its letters are lower case.
    for (int position = 1; position < int(KnownApplications.size()); ++position) {
        if (uid.compare(QLatin1String(KnownApplications.at(position).uid), Qt::CaseInsensitive) == 0)
            return position;
    }
    return 0;
}

QString AppIdWindow::chosenId() const
{
    return IdText->text();
}

void AppIdWindow::Applications_Change(int position)
{
    // Picking a listed application disables the field and writes its UID; going back to position 0
    // enables the field and clears it, since that position has an empty UID.
    IdText->setEnabled(position == 0);
    IdText->setText(getHexForIndex(position));
}
