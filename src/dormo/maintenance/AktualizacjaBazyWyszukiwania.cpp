#include "dormo/maintenance/AktualizacjaBazyWyszukiwania.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "database/procedures/SearchBase.h"
#include "dormo/core/Data.h"
#include "dormo/core/Scoped.h"
#include "dormo/framework/FormDateEdit.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Exception.h"

namespace {

const QDate kSearchAllDates(1900, 1, 1);

struct SearchKindFrame
{
    int tag;
    const char* caption;
};

// The order in which the kinds run.
constexpr SearchKindFrame kSearchKindFrames[] = {
    {8, "Zapisy w księdze lub księdze i rejestrach VAT"},
    {6, "Zapisy tylko w rejestrach VAT"},
    {23, "Dowody wewnętrzne"},
    {28, "Pozycje ewidencji PIT"},
    {31, "Środki trwałe"},
    {30, "Deklaracje podatkowe"},
    {36, "Dokumenty finansowe"},
    {49, "Umowy zlecenia i o dzieło"},
    {121, "Rachunki umów zlecenia i o dzieło"},
};

} // namespace

TAktualizacjaBazyWyszukiwaniaFr::TAktualizacjaBazyWyszukiwaniaFr(QWidget* parent, int tag, const QString& caption)
    : QFrame(parent), Tag(tag)
{
    setObjectName(QStringLiteral("Fr%1").arg(tag));
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    cbObiekt = new QCheckBox(caption, this);
    cbObiekt->setObjectName(QStringLiteral("cbObiekt"));
    cbWszystkie = new QCheckBox(QStringLiteral("wszystkie"), this);
    cbWszystkie->setObjectName(QStringLiteral("cbWszystkie"));
    cbWszystkie->setChecked(true);
    cbWszystkie->setEnabled(false);
    dtDataOd = FormDateEdit(this, "dtDataOd");
    dtDataOd->setMinimumDate(kSearchAllDates);
    dtDataOd->setDate(kSearchAllDates);
    dtDataOd->setEnabled(false);
    lbStatus = new QLabel(QStringLiteral("nie wykonano"), this);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    lbStatus->setMinimumWidth(180);
    row->addWidget(cbObiekt, 1);
    row->addWidget(cbWszystkie);
    row->addWidget(dtDataOd);
    row->addWidget(lbStatus);
    connect(cbObiekt, &QCheckBox::clicked, this, [this] { cbObiektClick(); });
    connect(cbWszystkie, &QCheckBox::clicked, this, [this] { cbWszystkieClick(); });
}

void TAktualizacjaBazyWyszukiwaniaFr::cbObiektClick()
{
    dtDataOd->setEnabled(cbObiekt->isChecked() && !cbWszystkie->isChecked());
    cbWszystkie->setEnabled(cbObiekt->isChecked());
}

void TAktualizacjaBazyWyszukiwaniaFr::cbWszystkieClick()
{
    const bool picked = !cbWszystkie->isChecked();
    dtDataOd->setEnabled(picked);
    dtDataOd->setDate(picked ? QDate::currentDate() : kSearchAllDates);
}

void TAktualizacjaBazyWyszukiwaniaFr::setStatus(const QString& text)
{
    lbStatus->setText(text);
    repaint();
}

void TAktualizacjaBazyWyszukiwaniaFr::Wykonaj(TADOConnection& connection)
{
    if (Tag == 0 || !cbObiekt->isChecked()) return;
    TWaitCursor wait;
    QPalette busy = palette();
    busy.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(busy);
    setStatus(QStringLiteral("usuwanie poprzednich wpisów"));
    const QDate start = cbWszystkie->isChecked() ? kSearchAllDates : dtDataOd->date();
    // One transaction per kind: a failure leaves the kind's rows as they were.
    connection.BeginTrans();
    try {
        dormo::database::DeleteKindMetrics(connection, Tag, start);
        setStatus(QStringLiteral("tworzenie nowych wpisów"));
        connection.ExecProc(QStringLiteral("KP_MetrykaObiektow"), {Tag, start.toString(QStringLiteral("yyyyMMdd"))});
        connection.CommitTrans();
    } catch (...) {
        if (connection.InTransaction()) connection.RollbackTrans();
        throw;
    }
    setPalette(QPalette());
    setStatus(QStringLiteral("wykonano"));
}

TFAktualizacjaBazyWyszukiwania::TFAktualizacjaBazyWyszukiwania(QWidget* owner)
    : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FAktualizacjaBazyWyszukiwania"));
    setWindowTitle(QStringLiteral("Aktualizacja bazy wyszukiwania"));
    LName->setText(windowTitle());
    BOK->hide();
    BAnuluj->setText(QStringLiteral("Zamknij"));
    auto* page = new QVBoxLayout(Client);
    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(4, 0, 4, 0);
    auto* kind = new QLabel(QStringLiteral("RODZAJ OBIEKTU"), Client);
    auto* from = new QLabel(QStringLiteral("OD DNIA"), Client);
    auto* status = new QLabel(QStringLiteral("STATUS"), Client);
    status->setMinimumWidth(180);
    heading->addWidget(kind, 1);
    heading->addWidget(from);
    heading->addWidget(status);
    page->addLayout(heading);
    for (const SearchKindFrame& frame : kSearchKindFrames) {
        auto* fr = new TAktualizacjaBazyWyszukiwaniaFr(Client, frame.tag, QString::fromUtf8(frame.caption));
        Frames << fr;
        page->addWidget(fr);
    }
    pnProszeCzekac = new QLabel(
        QStringLiteral("Trwa odbudowywanie indeksów niezbędnych do sprawnego wyszukiwania informacji, proszę czekać"),
        Client);
    pnProszeCzekac->setObjectName(QStringLiteral("pnProszeCzekac"));
    pnProszeCzekac->setAlignment(Qt::AlignCenter);
    pnProszeCzekac->setWordWrap(true);
    pnProszeCzekac->hide();
    page->addWidget(pnProszeCzekac);
    auto* buttons = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Uruchom aktualizację bazy wyszukiwania dokumentów"), Client);
    Button1->setObjectName(QStringLiteral("Button1"));
    BPrzerwij = new QPushButton(QStringLiteral("Przerwij"), Client);
    BPrzerwij->setObjectName(QStringLiteral("BPrzerwij"));
    BPrzerwij->hide();
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(BPrzerwij);
    page->addLayout(buttons);
    page->addStretch(1);
    connect(Button1, &QPushButton::clicked, this, [this] { RunHandler([this] { Button1Click(); }); });
    connect(BPrzerwij, &QPushButton::clicked, this, [this] { Przerwij(); });
}

void TFAktualizacjaBazyWyszukiwania::WybierzWszystkieObiekty()
{
    for (TAktualizacjaBazyWyszukiwaniaFr* frame : Frames) {
        frame->cbObiekt->setChecked(true);
        frame->setEnabled(false);
    }
}

void TFAktualizacjaBazyWyszukiwania::Przerwij()
{
    m_stop = true;
    BPrzerwij->setEnabled(false);
}

void TFAktualizacjaBazyWyszukiwania::restoreIndexes(TADOConnection& connection)
{
    pnProszeCzekac->show();
    repaint();
    try {
        TWaitCursor wait;
        dormo::database::CreateSearchIndexes(connection);
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("AktualizacjaBazyWyszukiwania:indeksy"));
    }
    pnProszeCzekac->hide();
}

void TFAktualizacjaBazyWyszukiwania::Button1Click()
{
    if (m_running) return;
    TADOConnection& connection = *DataM->EditConnection;
    m_running = true;
    m_stop = false;
    Button1->setEnabled(false);
    BAnuluj->setEnabled(false);
    BPrzerwij->setEnabled(true);
    BPrzerwij->show();
    const auto finish = qScopeGuard([this] {
        m_running = false;
        Button1->setEnabled(true);
        BAnuluj->setEnabled(true);
        BPrzerwij->hide();
    });
    // Without the indexes the rows go in much faster; a failure to drop them is logged and the
    // run goes on over the indexed table.
    try {
        dormo::database::DropSearchIndexes(connection);
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("AktualizacjaBazyWyszukiwania:indeksy"));
    }
    for (TAktualizacjaBazyWyszukiwaniaFr* frame : Frames) {
        try {
            frame->Wykonaj(connection);
        } catch (...) {
            restoreIndexes(connection);
            throw;
        }
        Q_EMIT KindDone(frame->Tag);
        // Between two kinds no transaction is open: the window may paint and take "Przerwij".
        QCoreApplication::processEvents();
        if (m_stop) {
            restoreIndexes(connection);
            MsgBox(QStringLiteral("Aktualizacja przerwana"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
            return;
        }
    }
    restoreIndexes(connection);
    TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("ZaktualizowanoMetryki"), QVariant::fromValue(TDateTime::Now()),
                                 TOpcjeSystemowe::KindDate, TOpcjeSystemowe::ScopeProgram, 0, 0);
    MsgBox(QStringLiteral("Aktualizacja zakończona"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
    done(mrCancel);
}

#include "moc_AktualizacjaBazyWyszukiwania.cpp"
