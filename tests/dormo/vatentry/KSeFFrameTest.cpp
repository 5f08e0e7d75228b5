// The "KSeF" group of an entry: which numbers, receipt references and addresses it accepts, how it
// fills one receipt field from the other, what counts as a change of the loaded data, what it
// hands to the entry's save and to the form of a position, and the pictures of status and mode.

#include <functional>
#include <initializer_list>
#include <vector>

#include <QApplication>
#include <QHash>
#include <QCheckBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QLineEdit>
#include <QTimeEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dormo/ksef/KSeF.h"
#include "dormo/vatentry/KSeFEdycja.h"
#include "platform/base/UrlOpener.h"
#include "platform/tools/ListaParametrow.h"

namespace ksef_frame_test {

using dormo::vatentry::TKSeFEdycja;

const QString kRef = QStringLiteral("20250310-SE-0123456789-ABCDEF0123-4F");
const QString kOtherRef = QStringLiteral("20250311-SE-0123456789-ABCDEF0123-4F");
const QString kUrl = QStringLiteral("https://ksef.mf.gov.pl/upo/") + kRef;

bool MarkedWrong(const QLineEdit* edit) { return edit->styleSheet().contains(QStringLiteral("255, 192, 192")); }

// What the user types is judged at once: a wrong value is light red and the data are not right.
TEST(KSeFFrameTest, TypedNumbersReferencesAndAddressesAreJudgedAsTheyAreTyped)
{
    struct Case
    {
        QString text;
        bool valid;
    };
    TKSeFEdycja frame;
    frame.Init();
    for (const Case& c : std::initializer_list<Case>{
             {QStringLiteral("5265877635-20250826-0100001AF629-AF"), true},
             {QStringLiteral("5265877635-20250826-0100001AF629-AE"), false}, // check characters of another number
             {QStringLiteral("5265877635-20250230-0100001AF629-AF"), false}, // no such day
             {QStringLiteral("5265877635-20230501-0A1B2C-3D4E5F-AB"), true},  // the older form
             {QStringLiteral("5260250995-20250310-0123456789ab-8B"), false}, // lower case
             {QStringLiteral("  5265877635-20250826-0100001AF629-AF  "), true}, // blanks around do not count
             {QString(), true}}) {
        SCOPED_TRACE(c.text.toStdString());
        frame.IDEdit->setText(c.text);
        EXPECT_EQ(MarkedWrong(frame.IDEdit), !c.valid);
        EXPECT_EQ(frame.CzyPoprawne(), c.valid);
    }
    frame.IDEdit->clear();
    for (const Case& c : std::initializer_list<Case>{{kRef, true},
                                                     {QStringLiteral("20251310-SE-0123456789-ABCDEF0123-4F"), false},
                                                     {QStringLiteral("20250310-S-0123456789-ABCDEF0123-4F"), false}}) {
        SCOPED_TRACE(c.text.toStdString());
        frame.UPOReferenceEdit->setText(c.text);
        EXPECT_EQ(MarkedWrong(frame.UPOReferenceEdit), !c.valid);
        EXPECT_EQ(frame.CzyPoprawne(), c.valid);
    }
    frame.UPOReferenceEdit->clear();
    for (const Case& c : std::initializer_list<Case>{{kUrl, true},
                                                     {QStringLiteral("http://ksef.mf.gov.pl/upo/") + kRef, false},
                                                     {QStringLiteral("https://ksef.mf.gov.pl/upo/"), false}}) {
        SCOPED_TRACE(c.text.toStdString());
        frame.UPOURLEdit->setText(c.text);
        EXPECT_EQ(MarkedWrong(frame.UPOURLEdit), !c.valid);
        EXPECT_EQ(frame.UPOURLButton->isEnabled(), c.valid);
        EXPECT_EQ(frame.CzyPoprawne(), c.valid);
    }
}

TEST(KSeFFrameTest, ClearedFrameShowsNothingSetAndAnUnknownStatus)
{
    TKSeFEdycja frame;
    frame.Init();
    EXPECT_FALSE(frame.DataWyslaniaNotNullCheckBox->isChecked());
    EXPECT_FALSE(frame.DataPotwierdzeniaNotNullCheckBox->isChecked());
    for (QWidget* picker : std::initializer_list<QWidget*>{frame.DataWyslaniaEdit, frame.CzasWyslaniaEdit,
                                                           frame.DataPotwierdzeniaEdit, frame.CzasPotwierdzeniaEdit})
        EXPECT_FALSE(picker->isEnabled()) << picker->objectName().toStdString();
    EXPECT_EQ(frame.StatusTextLabel->text(), QStringLiteral("Nieznany/Nie dotyczy"));
    EXPECT_EQ(frame.TrybTextLabel->text(), QStringLiteral("<Brak>"));
    EXPECT_EQ(frame.GetZrodloDanych(), 0);
    EXPECT_TRUE(frame.CzyPoprawne());
    EXPECT_FALSE(frame.CzyZmieniono());
    EXPECT_FALSE(frame.UPOURLButton->isEnabled());
    // Ticking a box offers the present day, not a date of the picker's own.
    frame.DataWyslaniaNotNullCheckBox->click();
    EXPECT_TRUE(frame.DataWyslaniaEdit->isEnabled());
    EXPECT_EQ(frame.GetDataWyslania().date(), QDate::currentDate());
    frame.SetStatus(1);
    frame.SetStatusBlad(2);
    EXPECT_EQ(frame.StatusTextLabel->text(), QStringLiteral("Niepotwierdzony (klucz niezgodny)"));
    frame.SetTryb(KSeFTrybZKodu(QStringLiteral("  online ")));
    EXPECT_EQ(frame.TrybTextLabel->text(), QStringLiteral("KSeF Online"));
    frame.SetTryb(KSeFTrybZKodu(QStringLiteral("Offline 24")));
    EXPECT_EQ(frame.TrybTextLabel->text(), QString());
}

TEST(KSeFFrameTest, LeavingOneReceiptFieldFillsTheOtherOnlyWhenItIsEmpty)
{
    TKSeFEdycja frame;
    frame.Init();
    frame.UPOURLEdit->setText(kUrl);
    Q_EMIT frame.UPOURLEdit->editingFinished();
    EXPECT_EQ(frame.GetUPOReference(), kRef);
    EXPECT_TRUE(frame.UPOURLButton->isEnabled());
    // The button opens the receipt at its address.
    QList<QUrl> opened;
    const UrlOpener previous = InstallUrlOpener([&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });
    frame.UPOURLButton->click();
    InstallUrlOpener(previous);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(kUrl)});

    frame.Clear();
    frame.UPOReferenceEdit->setText(kRef);
    Q_EMIT frame.UPOReferenceEdit->editingFinished();
    EXPECT_EQ(frame.GetUPOURL(), kUrl);

    // A typed reference stays as typed; differing from the address it makes the data wrong.
    frame.Clear();
    frame.UPOReferenceEdit->setText(kOtherRef);
    frame.UPOURLEdit->setText(kUrl);
    Q_EMIT frame.UPOURLEdit->editingFinished();
    EXPECT_EQ(frame.GetUPOReference(), kOtherRef);
    EXPECT_FALSE(frame.CzyPoprawne());
    EXPECT_TRUE(frame.UPOURLEdit->styleSheet().contains(QStringLiteral("255, 192, 192")));
    EXPECT_TRUE(frame.UPOReferenceEdit->styleSheet().contains(QStringLiteral("255, 192, 192")));

    frame.Clear();
    frame.IDEdit->setText(QStringLiteral("5260250995-20250310"));
    EXPECT_FALSE(frame.CzyPoprawne());
    EXPECT_TRUE(frame.IDEdit->styleSheet().contains(QStringLiteral("255, 192, 192")));
    frame.UPOURLEdit->setText(QStringLiteral("https://ksef.mf.gov.pl/upo/zle"));
    EXPECT_FALSE(frame.UPOURLButton->isEnabled());
    Q_EMIT frame.UPOURLEdit->editingFinished();
    EXPECT_TRUE(frame.UPOURLEdit->styleSheet().contains(QStringLiteral("255, 192, 192")));

    // Cleared, every edit marked wrong turns white again.
    frame.Clear();
    for (QLineEdit* edit : {frame.IDEdit, frame.UPOURLEdit, frame.UPOReferenceEdit})
        EXPECT_TRUE(edit->styleSheet().contains(QStringLiteral("white"))) << edit->objectName().toStdString();
}

TEST(KSeFFrameTest, WhatCountsAsAChangeOfTheLoadedData)
{
    struct Case
    {
        const char* what;
        std::function<void(TKSeFEdycja&)> step;
        bool changed;
    };
    const std::vector<Case> cases{
        {"nothing", [](TKSeFEdycja&) {}, false},
        {"a new receipt address", [](TKSeFEdycja& f) { f.UPOURLEdit->setText(kUrl); }, false},
        {"a new receipt reference", [](TKSeFEdycja& f) { f.UPOReferenceEdit->setText(kRef); }, false},
        {"blanks around the number", [](TKSeFEdycja& f) { f.IDEdit->setText(f.IDEdit->text() + u' '); }, false},
        {"one character of the number",
         [](TKSeFEdycja& f) { f.IDEdit->setText(QStringLiteral("5260250995-20250310-0123456789AC-8C")); }, true},
        {"the sending box ticked", [](TKSeFEdycja& f) { f.DataWyslaniaNotNullCheckBox->click(); }, true},
        {"the confirmation time", [](TKSeFEdycja& f) { f.CzasPotwierdzeniaEdit->setTime(QTime(9, 0, 1)); }, true},
        {"the stored mark", [](TKSeFEdycja& f) { f.SetModyfikowany(true); }, true},
    };
    for (const Case& c : cases) {
        TKSeFEdycja frame;
        frame.Init();
        frame.SetKSeFID(QStringLiteral("5260250995-20250310-0123456789AB-8B"));
        frame.SetDataPotwierdzenia(QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
        c.step(frame);
        EXPECT_EQ(frame.CzyZmieniono(), c.changed) << c.what;
    }

    // What the save binds: a date not set is NULL, a set one its moment, the mark the change.
    TKSeFEdycja frame;
    frame.Init();
    frame.SetDataPotwierdzenia(QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
    frame.SetZrodloDanych(3);
    QHash<QString, QVariant> saved;
    for (const auto& [column, value] : frame.SaveToParameters())
        saved.insert(column, value);
    EXPECT_TRUE(saved.value(QStringLiteral("KSeF_Data_Wyslania")).isNull());
    EXPECT_EQ(saved.value(QStringLiteral("KSeF_Data_Potwierdzenia")).toDateTime(),
              QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
    EXPECT_EQ(saved.value(QStringLiteral("KSeF_Zrodlo_Danych")).toInt(), 3);
    EXPECT_EQ(saved.value(QStringLiteral("KSeF_Modyfikowany")).toBool(), false);
    EXPECT_TRUE(saved.contains(QStringLiteral("KSeF_ID")));
    EXPECT_FALSE(saved.contains(QStringLiteral("KSeF_Status")));
}

namespace {
bool Shows(const QLabel* image, int picture)
{
    return image->pixmap().toImage() == KSeFObrazek(picture).toImage();
}
} // namespace

// Status and mode are shown as a picture beside their text; each state the table tells apart has a
// picture of its own.
TEST(KSeFFrameTest, StatusAndModeShowTheirPictures)
{
    namespace pic = KSeFObrazki;
    TKSeFEdycja frame;
    frame.Init();
    EXPECT_TRUE(Shows(frame.StatusImage, pic::None)) << "a cleared status";
    EXPECT_TRUE(Shows(frame.TrybImage, pic::None)) << "a cleared mode";

    struct StatusCase
    {
        int status, key, picture;
    };
    for (const StatusCase c : {StatusCase{0, 2, pic::None}, StatusCase{1, 0, pic::Unconfirmed},
                               StatusCase{1, 1, pic::KeyProblem}, StatusCase{1, 2, pic::KeyProblem},
                               StatusCase{1, 3, pic::KeyProblem}, StatusCase{1, 4, pic::Unconfirmed},
                               StatusCase{2, 1, pic::Confirmed}, StatusCase{3, 0, pic::Verified},
                               StatusCase{7, 0, pic::Unconfirmed}, StatusCase{-1, 0, pic::Unconfirmed}}) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << ", key " << c.key);
        EXPECT_EQ(KSeFStatusIkona(c.status, c.key), c.picture);
        frame.SetStatus(c.status);
        frame.SetStatusBlad(c.key);
        EXPECT_TRUE(Shows(frame.StatusImage, c.picture));
    }
    struct ModeCase
    {
        const char* code;
        int picture;
    };
    for (const ModeCase c : {ModeCase{"", pic::None}, ModeCase{" online ", pic::Online},
                             ModeCase{"OFFLINE24", pic::Offline}, ModeCase{"OFFLINE", pic::Offline},
                             ModeCase{"EMERGENCY", pic::Emergency}, ModeCase{"CRITICAL ERROR", pic::TotalFailure},
                             ModeCase{"CRITICAL FAILURE", pic::TotalFailure}, ModeCase{"Offline 24", pic::None}}) {
        SCOPED_TRACE(c.code);
        const int mode = KSeFTrybZKodu(QString::fromLatin1(c.code));
        EXPECT_EQ(KSeFTrybIkona(mode), c.picture);
        frame.SetTryb(mode);
        EXPECT_TRUE(Shows(frame.TrybImage, c.picture));
    }

    const QList<int> pictures{pic::Offline, pic::Online, pic::TotalFailure, pic::Emergency, pic::Unconfirmed,
                              pic::Verified, pic::None, pic::Confirmed, pic::KeyProblem};
    const QImage blank = KSeFObrazek(0).toImage();
    for (int a : pictures) {
        EXPECT_EQ(KSeFObrazek(a).size(), QSize(16, 16)) << a;
        EXPECT_NE(KSeFObrazek(a).toImage(), blank) << "picture " << a << " is empty";
        for (int b : pictures) {
            if (a < b) {
                EXPECT_NE(KSeFObrazek(a).toImage(), KSeFObrazek(b).toImage()) << a << " looks like " << b;
            }
        }
    }
}

// What a ledger entry hands to the form of its position: the editable values, a date not set as
// not set, the change mark as the entry's own test gives it; never status or mode.
TEST(KSeFFrameTest, ThePositionFormTakesTheEntrysValuesFromTheParameterList)
{
    const QString number = QStringLiteral("5260250995-20250310-0123456789AB-8B");
    const QDateTime confirmed(QDate(2025, 3, 10), QTime(9, 15, 42));
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "number typed in the entry" : "entry as loaded");
        TKSeFEdycja entry;
        entry.Init();
        entry.SetKSeFID(typed ? QStringLiteral("5260250995-20250310-0123456789AC-8C") : number);
        entry.SetDataPotwierdzenia(confirmed);
        entry.SetUPOURL(kUrl);
        entry.SetUPOReference(kRef);
        entry.SetZrodloDanych(2);
        entry.SetStatus(3);
        entry.SetTryb(1);
        if (typed)
            entry.IDEdit->setText(number);
        TListaParametrow list;
        entry.SaveToParameterList(list);

        TKSeFEdycja position;
        position.Init();
        position.LoadFromParameterList(list);
        EXPECT_EQ(position.GetKSeFID(), number);
        EXPECT_EQ(position.GetDataPotwierdzenia(), confirmed);
        EXPECT_FALSE(position.DataWyslaniaNotNullCheckBox->isChecked()) << "a date not set came as set";
        EXPECT_FALSE(position.DataWyslaniaEdit->isEnabled());
        EXPECT_EQ(position.GetUPOURL(), kUrl);
        EXPECT_EQ(position.GetUPOReference(), kRef);
        EXPECT_EQ(position.GetZrodloDanych(), 2);
        EXPECT_EQ(position.CzyZmieniono(), typed);
        EXPECT_EQ(position.StatusTextLabel->text(), QStringLiteral("Nieznany/Nie dotyczy"));
        EXPECT_EQ(position.TrybTextLabel->text(), QStringLiteral("<Brak>"));
        // The handed values are the position's loaded ones: only the user's typing changes them.
        position.UPOURLEdit->setText(QString());
        EXPECT_EQ(position.CzyZmieniono(), typed);
        position.CzasPotwierdzeniaEdit->setTime(QTime(9, 15, 43));
        EXPECT_TRUE(position.CzyZmieniono());
    }
}

} // namespace ksef_frame_test
