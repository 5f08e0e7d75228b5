// The base dialog: keys in the named-parameter list, position memory, height fitting, the main
// window's child windows while a dialog is shown, the title-bar rule, keys, pictures.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/framework/Browser.h"
#include "dormo/framework/ControlShot.h"
#include "dormo/framework/Formatka.h"
#include "dormo/framework/WindowSnapshot.h"
#include "platform/base/Context.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

class TFProba : public TFFormatka
{
public:
    explicit TFProba(QWidget* owner = nullptr) : TFFormatka(owner) { setObjectName(QStringLiteral("FProba")); }
    using TFFormatka::FormKeyDown;
};

void PressKey(QWidget& form, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &event);
}

// A main window with child windows, as the main window's hook reports them.
class MainWindowDouble : public TMainFormHooks
{
public:
    MainWindowDouble()
    {
        for (int i = 0; i < 3; ++i)
            children.push_back(std::make_unique<QWidget>());
        previous = MainFormHooks;
        MainFormHooks = this;
    }
    ~MainWindowDouble() override { MainFormHooks = previous; }
    void SetDatabasePanelText(const QString&, const QString&) override {}
    void SetDatabasePanelIcon(int) override {}
    QList<QWidget*> ChildWindows() override
    {
        QList<QWidget*> list;
        for (auto& child : children)
            list.append(child.get());
        return list;
    }
    bool IsPermanentForm(QWidget* window) override { return window == children[0].get(); }

    std::vector<std::unique_ptr<QWidget>> children;
    TMainFormHooks* previous;
};

QString Ini(const QString& form, const QString& key)
{
    return DataM->ReadIni(QStringLiteral("FORM_POS ") + form, key, QStringLiteral("-"));
}

using FormatkaTest = FreshDatabase;

TEST_F(FormatkaTest, EveryWindowTakesTheNextKeyAndReadsItsParameters)
{
    ListaParametrow.AddParametr(QStringLiteral("IDKontrahenta"), 15);
    TFProba first;
    TFProba second;
    EXPECT_EQ(first.FormKey, 2); // the first window of a program run
    EXPECT_EQ(second.FormKey, 3);
    EXPECT_EQ(first.lbIDFormatki->text(), QStringLiteral("2"));
    EXPECT_EQ(first.GetParameter(QStringLiteral("IDKontrahenta")), QVariant(15));
    EXPECT_FALSE(second.GetParameter(QStringLiteral("IDKontrahenta")).isValid());
}

TEST_F(FormatkaTest, ParametersGoWithTheWindowExceptAfterAMoveOrARecall)
{
    struct Case
    {
        int result;
        bool recallPressed;
        bool kept;
    };
    for (const Case c : {Case{mrCancel, false, false}, Case{mrOk, false, false}, Case{mrOk, true, true},
                         Case{mrYes, false, true}, Case{mrNo, false, true}}) {
        ListaParametrow.AddParametr(QStringLiteral("P"), 1);
        int key = 0;
        {
            TFProba form;
            key = form.FormKey;
            form.Mode = 1;
            form.BPrzywolajFormatke->show();
            form.BPrzywolajFormatke->setChecked(c.recallPressed);
            Ui->QueueForm([&](QDialog& shown) { static_cast<TFProba&>(shown).done(c.result); });
            EXPECT_EQ(form.ShowModal(), c.result);
        }
        EXPECT_EQ(ListaParametrow.GetParametr(QStringLiteral("P"), key).isValid(), c.kept) << "result " << c.result;
        ListaParametrow.DeleteParametry(key);
    }
}

TEST_F(FormatkaTest, ASizeableDialogKeepsItsPositionAndClosedMaximisedOnlyItsState)
{
    {
        TFProba form;
        form.SetSizeable(true);
        form.setGeometry(40, 50, 500, 300);
        Ui->QueueForm([](QDialog& shown) {
            shown.move(60, 70);
            shown.resize(520, 310);
            shown.reject();
        });
        form.ShowModal();
    }
    EXPECT_EQ(Ini("FProba", "Left"), "60");
    EXPECT_EQ(Ini("FProba", "Top"), "70");
    EXPECT_EQ(Ini("FProba", "Width"), "520");
    EXPECT_EQ(Ini("FProba", "Height"), "310");
    EXPECT_EQ(Ini("FProba", "State"), "0");

    {
        TFProba form;
        form.SetSizeable(true);
        Ui->QueueForm([](QDialog& shown) {
            EXPECT_EQ(shown.pos(), QPoint(60, 70));
            EXPECT_EQ(shown.size(), QSize(520, 310));
            shown.setWindowState(Qt::WindowMaximized);
            shown.reject();
        });
        form.ShowModal();
    }
    EXPECT_EQ(Ini("FProba", "State"), "2");
    EXPECT_EQ(Ini("FProba", "Width"), "520"); // the last normal bounds stay

    TFProba again;
    again.SetSizeable(true);
    again.ReadPosition();
    EXPECT_EQ(again.normalGeometry().width(), 520);
    EXPECT_TRUE(again.windowState() & Qt::WindowMaximized);
}

TEST_F(FormatkaTest, AStoredPositionThatIsNotANumberRaisesAConversionError)
{
    DataM->WriteIni(QStringLiteral("FORM_POS FProba"), QStringLiteral("Top"), QStringLiteral("abc"));
    TFProba form;
    try {
        form.ReadPosition();
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message, QStringLiteral("'abc' is not a valid integer value"));
    }
}

// Top and height of a window are those of its frame; the offscreen windows have a thin one.
int FrameTop(const QWidget& window)
{
    return window.frameGeometry().top();
}

int FrameHeight(const QWidget& window)
{
    return window.frameGeometry().height();
}

// A main window maximised at the given bounds (setting the bounds of a maximised window would
// put it back to the normal state).
void Maximise(QWidget& main, const QRect& bounds)
{
    main.setWindowState(Qt::WindowNoState);
    main.setGeometry(bounds);
    main.setWindowState(Qt::WindowMaximized);
    ASSERT_TRUE(main.isMaximized());
}

TEST_F(FormatkaTest, ADialogTallerThanTheMaximisedMainWindowIsFittedToItAndRestoredBeforeTheNextShow)
{
    QWidget main;
    Maximise(main, QRect(0, 30, 800, 250));
    Ctx->SetParentForm(&main);
    TFProba form;
    form.setGeometry(10, 100, 435, 400);
    int savedTop = 0;
    int savedHeight = 0;
    Ui->QueueForm([&](QDialog& shown) {
        auto& f = static_cast<TFProba&>(shown);
        EXPECT_EQ(FrameTop(f), FrameTop(main));
        EXPECT_EQ(FrameHeight(f), FrameHeight(main));
        EXPECT_TRUE(f.HeightFitted);
        // What it had before: the inner top 100 and height 400 with the frame around them.
        const int topMargin = f.geometry().top() - FrameTop(f);
        const int frameExtra = FrameHeight(f) - f.height();
        EXPECT_EQ(f.SavedTop, 100 - topMargin);
        EXPECT_EQ(f.SavedHeight, 400 + frameExtra);
        savedTop = f.SavedTop;
        savedHeight = f.SavedHeight;
        f.reject();
    });
    form.ShowModal();

    Maximise(main, QRect(0, 20, 800, 300));
    Ui->QueueForm([&](QDialog& shown) {
        auto& f = static_cast<TFProba&>(shown);
        // Restored to its own top and height first, then fitted again to the new main window.
        EXPECT_EQ(FrameTop(f), FrameTop(main));
        EXPECT_EQ(FrameHeight(f), FrameHeight(main));
        EXPECT_EQ(f.height(), 300 + (FrameHeight(main) - main.height()) - (FrameHeight(f) - f.height()));
        EXPECT_EQ(f.SavedTop, savedTop);
        EXPECT_EQ(f.SavedHeight, savedHeight);
        f.reject();
    });
    form.ShowModal();

    // A main window taller than the dialog leaves it as it was before the fitting.
    Maximise(main, QRect(0, 0, 800, 700));
    Ui->QueueForm([&](QDialog& shown) {
        auto& f = static_cast<TFProba&>(shown);
        EXPECT_FALSE(f.HeightFitted);
        EXPECT_EQ(f.y(), savedTop);
        EXPECT_EQ(FrameHeight(f), savedHeight);
        EXPECT_EQ(f.geometry(), QRect(10, 100, 435, 400));
        f.reject();
    });
    form.ShowModal();
    Ctx->SetParentForm(nullptr);
}

TEST_F(FormatkaTest, WithTheMainWindowNotMaximisedTheDialogIsFittedToItsMonitorOnly)
{
    QWidget main;
    main.setGeometry(0, 0, 300, 100);
    Ctx->SetParentForm(&main);
    TFProba form;
    const QRect monitor = form.screen()->geometry();
    form.setGeometry(10, 5, 435, 200); // taller than the main window, not than the monitor
    Ui->QueueForm([](QDialog& shown) {
        EXPECT_FALSE(static_cast<TFProba&>(shown).HeightFitted);
        EXPECT_EQ(shown.height(), 200);
        shown.reject();
    });
    form.ShowModal();

    form.setGeometry(10, 5, 435, monitor.height() + 100);
    Ui->QueueForm([monitor](QDialog& shown) {
        EXPECT_TRUE(static_cast<TFProba&>(shown).HeightFitted);
        EXPECT_EQ(FrameTop(shown), monitor.top());
        EXPECT_EQ(FrameHeight(shown), monitor.height());
        shown.reject();
    });
    form.ShowModal();
    Ctx->SetParentForm(nullptr);
}

// A control that asks for a width of its own, and makes do with little.
class WideControl : public QWidget
{
public:
    WideControl(int width, QWidget* parent) : QWidget(parent), m_width(width) {}
    QSize sizeHint() const override { return {m_width, 40}; }
    QSize minimumSizeHint() const override { return {50, 40}; }

private:
    int m_width;
};

// A dialog whose layout asks for more than the room it opens in (the maximised main window's,
// else its monitor's) opens as wide as that room, at its left edge, its controls laid out in
// it, at the first show and again at the next.
TEST_F(FormatkaTest, ADialogWiderThanItsRoomOpensNarrowedToItAtEveryShow)
{
    for (const bool maximised : {false, true}) {
        QWidget main;
        TFProba form;
        const QRect monitor = form.screen()->geometry();
        QRect room = monitor;
        if (maximised) {
            Maximise(main, QRect(monitor.left() + 60, monitor.top(), monitor.width() / 2, monitor.height()));
            room = main.frameGeometry();
        }
        Ctx->SetParentForm(maximised ? &main : nullptr);
        auto* rows = new QVBoxLayout(form.Client);
        auto* wide = new WideControl(monitor.width() + 300, form.Client);
        rows->addWidget(wide);
        form.move(room.left() + 40, room.top() + 10);
        for (int show = 1; show <= 2; ++show) {
            Ui->QueueForm([&](QDialog& shown) {
                EXPECT_EQ(shown.frameGeometry().left(), room.left()) << "show " << show << ", maximised " << maximised;
                EXPECT_EQ(shown.frameGeometry().width(), room.width()) << "show " << show << ", maximised " << maximised;
                EXPECT_EQ(FrameTop(shown), room.top() + 10) << "show " << show << ", maximised " << maximised;
                EXPECT_LE(wide->geometry().right(), form.Client->width()) << "show " << show;
                shown.reject();
            });
            form.ShowModal();
        }
        Ctx->SetParentForm(nullptr);
    }
}

TEST_F(FormatkaTest, ADialogOpensAtTheSizeItsLayoutAsksForSoItsListShowsItsRows)
{
    TFProba form;
    auto* rows = new QVBoxLayout(form.Client);
    auto* list = new QTreeWidget(form.Client);
    list->setMinimumHeight(20);
    rows->addWidget(list);
    const int least = form.minimumSizeHint().height();
    const int asked = form.sizeHint().height();
    ASSERT_GT(asked, form.height());
    Ui->QueueForm([&](QDialog& shown) {
        // Not squeezed to the least height the layout allows.
        EXPECT_GE(shown.height(), asked);
        EXPECT_GT(shown.height(), least);
        EXPECT_GE(list->height(), list->sizeHint().height());
        shown.reject();
    });
    form.ShowModal();
}

// A dialog nobody placed opens centred: at its first show, when it grows to the size its layout
// asks for, where it stands at the next (when it already has that size).
TEST_F(FormatkaTest, ADialogThatGrowsToItsLayoutOpensWhereItsNextShowPutsIt)
{
    TFProba form;
    auto* rows = new QVBoxLayout(form.Client);
    auto* wide = new WideControl(form.width() + 200, form.Client);
    rows->addWidget(wide);
    auto* list = new QTreeWidget(form.Client);
    rows->addWidget(list);
    ASSERT_GT(form.sizeHint().width(), form.width());
    ASSERT_LT(form.sizeHint().width(), form.screen()->geometry().width()); // not narrowed to its room
    QList<QRect> opened;
    for (int show = 1; show <= 2; ++show) {
        Ui->QueueForm([&](QDialog& shown) {
            opened.append(shown.frameGeometry());
            shown.reject();
        });
        form.ShowModal();
    }
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].size(), opened[1].size());
    EXPECT_EQ(opened[0].topLeft(), opened[1].topLeft());
}

TEST_F(FormatkaTest, ChildWindowsOfTheMainWindowAreDisabledWhileDialogsAreShown)
{
    MainWindowDouble main;
    TFProba outer;
    TFProba inner;
    Ui->QueueForm([&](QDialog&) {
        EXPECT_TRUE(main.children[0]->isEnabled()); // permanent
        EXPECT_FALSE(main.children[1]->isEnabled());
        EXPECT_FALSE(main.children[2]->isEnabled());
        Ui->QueueForm([](QDialog& shown) { shown.reject(); });
        inner.ShowModal();
        // The outer dialog is still open: its children stay disabled.
        EXPECT_FALSE(main.children[1]->isEnabled());
        outer.reject();
    });
    outer.ShowModal();
    EXPECT_TRUE(main.children[1]->isEnabled());
    EXPECT_TRUE(main.children[2]->isEnabled());
    EXPECT_EQ(TFFormatka::OpenDialogCount(), 0);
}

TEST_F(FormatkaTest, TheTitleBarShowsTheButtonsOfTheModeOnce)
{
    struct Case
    {
        int mode;
        QStringList visible;
    };
    for (const Case& c : {Case{0, {"BInfoButton"}}, Case{1, {"BPrzywolajFormatke", "sbPhoto"}},
                          Case{2, {"BNastepnyRekord", "BPoprzedniRekord", "sbPhoto"}}}) {
        TFProba form;
        SetTag(form.BInfoButton, 1);
        form.Mode = c.mode;
        form.sbPhoto->hide(); // hidden by code: the tag decides on the first show
        form.ArrangeTitleBar();
        QStringList shown;
        for (QToolButton* button : form.TitleButtons)
            if (!button->isHidden())
                shown.append(button->objectName());
        EXPECT_EQ(shown, c.visible) << "mode " << c.mode;
        EXPECT_EQ(form.TitleButtons.size(), 6);
    }

    TFProba form;
    form.Mode = 1;
    form.ArrangeTitleBar();
    // Right-aligned, one pixel apart, the first at the right edge.
    EXPECT_EQ(form.BPrzywolajFormatke->x() + form.BPrzywolajFormatke->width(), form.Belka->width());
    EXPECT_EQ(form.sbPhoto->x() + form.sbPhoto->width() + 1, form.BPrzywolajFormatke->x());
    form.Mode = 2;
    form.ArrangeTitleBar(); // not applied again
    EXPECT_TRUE(form.BNastepnyRekord->isHidden());
    form.TitleBarArranged = false;
    form.ArrangeTitleBar();
    EXPECT_FALSE(form.BNastepnyRekord->isHidden());
}

TEST_F(FormatkaTest, ATagWithBitThreeBlinks)
{
    TFProba form;
    SetTag(form.BInfoButton, 8 + 1);
    form.ArrangeTitleBar();
    ASSERT_EQ(form.BlinkingButtons, QList<QToolButton*>{form.BInfoButton});
    EXPECT_TRUE(form.tmInfo->isActive());
    const bool before = form.BInfoButton->isHidden();
    form.tmInfoTimer();
    EXPECT_NE(form.BInfoButton->isHidden(), before);
}

TEST_F(FormatkaTest, FunctionKeysPressTheRecordButtons)
{
    TFProba add;
    add.Mode = 1;
    add.ArrangeTitleBar();
    PressKey(add, Qt::Key_F11);
    EXPECT_TRUE(add.BPrzywolajFormatke->isChecked());
    PressKey(add, Qt::Key_F11);
    EXPECT_FALSE(add.BPrzywolajFormatke->isChecked());
    int clicks = 0;
    QObject::connect(add.BNastepnyRekord, &QToolButton::clicked, [&] { ++clicks; });
    PressKey(add, Qt::Key_F12);
    EXPECT_EQ(clicks, 0); // the next-record button is hidden in an add form

    TFProba edit;
    edit.Mode = 2;
    edit.ArrangeTitleBar();
    int previous = 0;
    QObject::connect(edit.BPoprzedniRekord, &QToolButton::clicked, [&] { ++previous; });
    PressKey(edit, Qt::Key_F11);
    EXPECT_EQ(previous, 1);
}

TEST_F(FormatkaTest, F10SavesAndEscCancelsThroughTheButtons)
{
    TFProba form;
    Ui->QueueForm([](QDialog& shown) { PressKey(shown, Qt::Key_F10); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    Ui->QueueForm([](QDialog& shown) { PressKey(shown, Qt::Key_Escape); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

class TFOdmowa : public TFProba
{
public:
    using TFProba::TFProba;
    int attempts = 0;
    void BOKClick() override
    {
        if (++attempts == 1)
            throw Exception(QStringLiteral("Nie podano nazwy"));
        if (attempts == 2)
            SetModalResult(mrNone);
    }
};

TEST_F(FormatkaTest, AnOkHandlerThatRefusesKeepsTheFormOpen)
{
    Ui->ExpectMessage(QStringLiteral("Nie podano nazwy"));
    TFOdmowa form;
    Ui->QueueForm([](QDialog& shown) { static_cast<TFOdmowa&>(shown).BOK->click(); }); // raises: shown
    Ui->QueueForm([](QDialog& shown) { static_cast<TFOdmowa&>(shown).BOK->click(); }); // resets the result
    Ui->QueueForm([](QDialog& shown) { static_cast<TFOdmowa&>(shown).BOK->click(); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(form.attempts, 3);
    EXPECT_EQ(Ui->Messages(), QStringList{"Nie podano nazwy"});
}

TEST_F(FormatkaTest, APictureOfTheDialogIsSavedAsJpegAndRecorded)
{
    QStringList exports;
    SetPersonalDataExportRecorder([&](const QString& name, const QString& description) {
        exports.append(name + u'|' + description);
    });
    const QString folder = TempPath() + QStringLiteral("/zrzuty");
    QDir().mkpath(folder);
    ProgramOptions::KatalogZrzutow = folder; // as the configuration loads the option
    Ctx->SetState(TContext::Company);
    TAktualnaFirma::Nazwa = QStringLiteral("Firma");

    TFProba form;
    form.setWindowTitle(QStringLiteral(" Kontrahent: A/B "));
    form.LName->setText(QStringLiteral(" Dane "));
    form.resize(300, 200);
    form.TakeSnapshot();

    const QStringList files = QDir(folder).entryList({QStringLiteral("*.jpg")});
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("Firma_ Kontrahent AB _"))) << files[0].toStdString();
    const QString path = QDir(folder).filePath(files[0]);
    EXPECT_EQ(QImageReader(path).format(), QByteArray("jpeg"));
    EXPECT_EQ(exports, QStringList{QStringLiteral("Fotografia formularza: Kontrahent: A/B: Dane|Do pliku ") + path});
    EXPECT_EQ(Ui->Messages(), QStringList{QStringLiteral("Sporządzono obraz w pliku ") + path});
    SetPersonalDataExportRecorder({});
}

TEST_F(FormatkaTest, APictureWithoutItsFolderOrFileIsReported)
{
    SetSnapshotFolder(TempPath() + QStringLiteral("/brak"));
    TFProba form;
    form.TakeSnapshot();
    EXPECT_EQ(Ui->Messages(), QStringList{QStringLiteral("Folder ") + TempPath() +
                                          QStringLiteral("/brak nie istnieje; nie można zapisać obrazu formatki. ")});

    SetSnapshotFolder(TempPath());
    form.setWindowTitle(QString(300, u'x')); // a name longer than a file name may be
    try {
        form.TakeSnapshot();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Wystąpił błąd podczas tworzenia obrazu formatki.\n")));
    }
}

TEST_F(FormatkaTest, AListWindowsPictureOffersAnotherFolderAndIsRecordedByItsKind)
{
    Ui->ExpectMessage(QStringLiteral("Nie można uzyskać dostępu do folderu "));
    QStringList exports;
    SetPersonalDataExportRecorder([&](const QString& name, const QString& description) {
        exports.append(name + u'|' + description);
    });
    const QString missing = TempPath() + QStringLiteral("/brak");
    const QString chosen = TempPath() + QStringLiteral("/wybrany");
    QDir().mkpath(chosen);
    SetSnapshotFolder(missing);
    Ui->QueueFile(chosen);
    TFBrowser browser;
    browser.SetKind(2);
    browser.setWindowTitle(QStringLiteral("Banki"));
    browser.resize(300, 200);
    browser.mZdjecieClick();

    EXPECT_EQ(SnapshotFolder(), chosen); // for the rest of the run
    const QStringList files = QDir(chosen).entryList({QStringLiteral("*.jpg")});
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("Velmo Dormo_Banki_"))) << files[0].toStdString();
    const QString path = QDir(chosen).filePath(files[0]);
    EXPECT_EQ(exports, QStringList{QStringLiteral("Fotografia przeglądarki: Bank|Do pliku ") + path});
    EXPECT_EQ(Ui->Messages(), (QStringList{QStringLiteral("Nie można uzyskać dostępu do folderu ") + missing +
                                               QStringLiteral(". Wybierz inny folder"),
                                           QStringLiteral("Sporządzono obraz w pliku ") + path}));
    ASSERT_GE(Ui->Requests().size(), 2);
    EXPECT_EQ(Ui->Requests()[1].kind, UiKind::Folder);
    EXPECT_EQ(Ui->Requests()[1].caption, QStringLiteral("Wskaż folder, w którym będą przechowywane zrzuty ekranów"));

    // A kind without a row is named by its number; with the chooser cancelled the picture fails.
    exports.clear();
    SetSnapshotFolder(missing);
    Ui->QueueFile(QString());
    browser.SetKind(777);
    try {
        browser.mZdjecieClick();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Wystąpił błąd podczas tworzenia obrazu formatki.\n")));
    }
    ASSERT_EQ(exports.size(), 1);
    EXPECT_TRUE(exports[0].startsWith(QStringLiteral("Fotografia przeglądarki: ID=777|Do pliku ") + missing))
        << exports[0].toStdString();
    SetPersonalDataExportRecorder({});
    const QStringList shown = Ui->Messages();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("Nie można uzyskać dostępu do folderu "))) << shown.first().toStdString();
}

TEST(ControlShotTest, RestoresWhatItRecordedInOrder)
{
    QWidget panel;
    auto* edit = new QLineEdit(QStringLiteral("abc"), &panel);
    auto* box = new QCheckBox(QStringLiteral("Opcja"), &panel);
    auto* label = new QLabel(QStringLiteral("Etykieta"), &panel);
    box->setChecked(true);
    TControlShot shot;
    EXPECT_EQ(shot.Restore(), 0);
    shot.Capture(&panel);

    edit->setText(QStringLiteral("zmiana"));
    edit->setReadOnly(true);
    edit->setEnabled(false);
    SetTag(edit, 7);
    box->setText(QStringLiteral("Inna"));
    box->hide();
    box->setChecked(false);
    label->setText(QStringLiteral("Inna"));
    EXPECT_EQ(shot.Restore(), 4);
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(TagOf(edit), 0);
    EXPECT_FALSE(box->isHidden());
    EXPECT_EQ(box->text(), QStringLiteral("Inna")); // a check box gets back only its state flags
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(label->text(), QStringLiteral("Etykieta"));

    shot.Capture(&panel);
    EXPECT_EQ(shot.Restore(), 8);
    shot.Clear();
    EXPECT_EQ(shot.Restore(), 0);
}

} // namespace
