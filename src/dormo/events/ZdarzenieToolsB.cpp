#include "dormo/events/ZdarzenieToolsB.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "dormo/events/ZdarzenieB.h"
#include "dormo/filters/EntryFilters.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"

namespace dormo::events {

const char* const KolumnyParametrowKsiegowania[7] = {
    "ID_ZDARZENIA_RACHUNKI", "ID_ZDARZENIA_LISTA",    "ID_ZDARZENIA_ZUS",    "ID_ZDARZENIA_AMORTYZACJA",
    "ID_ZDARZENIA_DETAL",    "ID_ZDARZENIA_SAMOCHOD", "ID_ZDARZENIA_REJESTR"};

const char* const KolumnyParametrowImportu[26] = {"BROL_ID_ZDARZENIA_PR",
                                                  "BROL_ID_ZDARZENIA_RZ",
                                                  "BROL_ID_ZDARZENIA_FV",
                                                  "BROL_ID_ZDARZENIA_FW",
                                                  "BROL_ID_ZDARZENIA_FVk",
                                                  "BROL_ID_ZDARZENIA_PRk",
                                                  "BROL_ID_ZDARZENIA_DRS",
                                                  "BROL_ID_ZDARZENIA_N",
                                                  "BROL_ID_ZDARZENIA_INNYS",
                                                  "BROL_ID_ZDARZENIA_FZ",
                                                  "BROL_ID_ZDARZENIA_FR",
                                                  "BROL_ID_ZDARZENIA_FZk",
                                                  "BROL_ID_ZDARZENIA_FUE",
                                                  "BROL_ID_ZDARZENIA_FZUE",
                                                  "BROL_ID_ZDARZENIA_INNYZ",
                                                  "BROL_SPRZEDAZ_NIE_DO_KSIEGI",
                                                  "BROL_SPRZEDAZ_DO_REJESTROW",
                                                  "BROL_ZAKUPY_DO_REJESTROW",
                                                  "BROL_REJESTR_SPRZEDAZY_PIERWOTNE",
                                                  "BROL_REJESTR_SPRZEDAZY_KORYGUJACE",
                                                  "BROL_REJESTR_ZAKUPU_PIERWOTNE",
                                                  "BROL_REJESTR_ZAKUPU_KORYGUJACE",
                                                  "BROL_KLASYFIKACJA",
                                                  "BROL_FORMATKA_POJEDYNCZY",
                                                  "BROL_FORMATKA_WIELE",
                                                  "BROL_ROZLICZENIE_PODLEGAJA"};

QList<int> ZmienStawkeWZdarzeniach(TADOConnection& connection, const QList<int>& events,
                                   const ZmianaStawki& change)
{
    QList<int> copies;
    connection.RunInTransaction([&](TADOConnection& c) {
        for (int old : events) {
            if (!change.Kopie) {
                c.Exec(
                    QStringLiteral("update KP_ZDARZENIE_GOSPODARCZE set STAWKA_VAT = :stawka where ID = :id"),
                    {{QStringLiteral("stawka"), change.Stawka}, {QStringLiteral("id"), old}});
                continue;
            }
            const int copy =
                KopiujZdarzenie(c, old,
                                c.Scalar(QStringLiteral("select ID_FIRMY from "
                                                        "KP_ZDARZENIE_GOSPODARCZE where ID = :id"),
                                         {{QStringLiteral("id"), old}})
                                    .toInt(),
                                &change.Stawka);
            copies << copy;
            const QVariantMap ids{{QStringLiteral("nowe"), copy}, {QStringLiteral("stare"), old}};
            if (change.Kontrahenci)
                c.Exec(QStringLiteral(
                           "update KONTRAHENT set KP_ID_ZDARZENIA = :nowe where KP_ID_ZDARZENIA = :stare"),
                       ids);
            const auto move = [&](const char* column) {
                const QString name = QString::fromLatin1(column);
                c.Exec(QStringLiteral("update KP_DANE_FIRMY set ") + name +
                           QStringLiteral(" = :nowe where ") + name + QStringLiteral(" = :stare"),
                       ids);
            };
            if (change.ParametryKsiegowania)
                for (const char* column : KolumnyParametrowKsiegowania)
                    move(column);
            if (change.ParametryImportu)
                for (const char* column : KolumnyParametrowImportu)
                    move(column);
        }
        return true;
    });
    return copies;
}

} // namespace dormo::events

using namespace dormo::events;

TFZdarzenieToolsB::TFZdarzenieToolsB(QWidget* owner) : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FZdarzenieToolsB"));
    setWindowTitle(QStringLiteral("Zdarzenia gospodarcze"));
    LBig->setText(QStringLiteral("Zdarzenia gospodarcze"));
    SetKind(Kind);
    BrowseDataSet->SqlSource = QStringLiteral(
        "select KP_ZDARZENIE_GOSPODARCZE.ID, KP_ZDARZENIE_GOSPODARCZE.ID_FIRMY, FIRMA.NAZWA NAZWA_FIRMY, "
        "KONTRAHENT.NAZWA NAZWA_KONTRAHENTA, KP_ZDARZENIE_GOSPODARCZE.OPIS, "
        "KP_ZDARZENIE_GOSPODARCZE.STAWKA_VAT, "
        "KP_ZDARZENIE_GOSPODARCZE.KOLUMNA, KP_ZDARZENIE_GOSPODARCZE.KOREKTA, "
        "KP_ZDARZENIE_GOSPODARCZE.ID_KONTRAHENTA, "
        "KP_ZDARZENIE_GOSPODARCZE.ID_FIRMY ID_Udzialowca, 1 UdzialowiecFirma, "
        "KP_ZDARZENIE_GOSPODARCZE.typ_VAT TYP_VAT "
        "from KP_ZDARZENIE_GOSPODARCZE left outer join KONTRAHENT on KP_ZDARZENIE_GOSPODARCZE.ID_KONTRAHENTA "
        "= "
        "KONTRAHENT.ID_KONTRAHENTA left outer join FIRMA on KP_ZDARZENIE_GOSPODARCZE.ID_FIRMY = "
        "FIRMA.ID_FIRMY ");
    BrowseDataSet->SqlOrder = QStringLiteral("OPIS");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    // Only the companies given to the user.
    BrowseDataSet->SqlMainFilter =
        QStringLiteral("exists (select 1 from KP_TB_DOSTEPU D where D.IDUzytkownika = ") +
        QString::number(TAktualnyUzytkownik::ID) +
        QStringLiteral(" and D.TypObiektu = 3 and D.IDObiektu = KP_ZDARZENIE_GOSPODARCZE.ID_FIRMY)");
    FilterComponents.append(new TFCDFirmy(this, Kind));
    FilterComponents.append(new TFCStawkiVAT(this));
    DBGrid->SetCheckColumn(true);
    DBGrid->AddCol(QStringLiteral("NAZWA_FIRMY"), QStringLiteral("Firma"), 150);
    DBGrid->AddCol(QStringLiteral("NAZWA_KONTRAHENTA"), QStringLiteral("Kontrahent"), 150);
    DBGrid->AddCol(QStringLiteral("OPIS"), QStringLiteral("Opis zdarzenia"), 200);
    DBGrid->AddCol(QStringLiteral("STAWKA_VAT"), QStringLiteral("Stawka VAT"), 80);
    DBGrid->AddCol(QStringLiteral("KOREKTA"), QStringLiteral("Korekta"), 60);
    DBGrid->AddCol(QStringLiteral("TYP_VAT"), QStringLiteral("Typ VAT"), 120);
    DBGrid->OnDrawCell = [](TWFDBGrid&, int column, QString& text, const QRect&, QPainter&) {
        if (column == 4) {
            text = text.trimmed() == u"1" ? QStringLiteral("✔") : QString();
        } else if (column == 5) {
            // The list names the types up to 8; the later ones stay empty.
            bool number = false;
            const int type = text.trimmed().toInt(&number);
            text = number && type >= 0 && type <= 8 ? dormo::vatentry::NazwaTypuVAT(type) : QString();
        }
    };
    for (QWidget* hidden : std::initializer_list<QWidget*>{BInsert, BUpdate, BSelect, WFShortcutIns,
                                                           WFShortcutUpd, WFShortcutSel})
        hidden->hide();
    BZmianaStawekVAT =
        addLowerButton("BZmianaStawekVAT", QStringLiteral("&Zmiana stawek VAT"), QStringLiteral("Ctrl+Z"));
    connect(BZmianaStawekVAT, &QPushButton::clicked, this,
            [this] { RunHandler([this] { BZmianaStawekVATClick(); }); });
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    connect(shortcut, &QShortcut::activated, this, [this] {
        if (BZmianaStawekVAT->isVisible() && BZmianaStawekVAT->isEnabled()) BZmianaStawekVAT->click();
    });
}

void TFZdarzenieToolsB::BZmianaStawekVATClick()
{
    const QStringList marked = DBGrid->MarkedKeys();
    if (marked.isEmpty()) {
        MsgBox(QStringLiteral("Zaznacz zdarzenia gospodarcze, w których ma być zmieniona stawka podatku VAT"),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    // Owned by the main window: the dialog disables the open lists, this one among them.
    TFZmianaVAT dialog(window() != this ? window() : nullptr);
    for (const QString& key : marked)
        dialog.Events << key.toInt();
    if (dialog.ShowModal() == mrOk) DBGrid->RefreshIt();
}

TFZmianaVAT::TFZmianaVAT(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FZmianaVAT"));
    setWindowTitle(QStringLiteral("Zmiana stawek VAT w zdarzeniach"));
    LabelName->hide();
    LName->hide();
    auto* layout = new QVBoxLayout(Client);
    auto* rateRow = new QHBoxLayout;
    rateRow->addWidget(new QLabel(QStringLiteral("Zmień stawki VAT w zdarzeniach na : "), Client));
    LBStawkiVAT = new QComboBox(Client);
    LBStawkiVAT->setObjectName(QStringLiteral("LBStawkiVAT"));
    rateRow->addWidget(LBStawkiVAT, 1);
    layout->addLayout(rateRow);
    const auto box = [this, layout](const char* name, const QString& caption) {
        auto* b = new QCheckBox(caption, Client);
        b->setObjectName(QString::fromLatin1(name));
        layout->addWidget(b);
        return b;
    };
    cbUtworzKopie =
        box("cbUtworzKopie", QStringLiteral("Utwórz kopie zaznaczonych zdarzeń z nową stawką VAT"));
    cbZmienWKontrahentach =
        box("cbZmienWKontrahentach", QStringLiteral("Zmień przypisanie zdarzeń do  kontrahentów"));
    cbZmienParametryKsiegowania = box("cbZmienParametryKsiegowania",
                                      QStringLiteral("Zmień przypisanie zdarzeń w parametrach księgowania"));
    cbZmienParametryImportu =
        box("cbZmienParametryImportu", QStringLiteral("Zmień przypisanie zdarzeń w parametrach importu"));
    layout->addStretch();
    for (QCheckBox* dependent : {cbZmienWKontrahentach, cbZmienParametryKsiegowania, cbZmienParametryImportu})
        dependent->setEnabled(false);
    connect(cbUtworzKopie, &QCheckBox::toggled, this,
            [this] { RunHandler([this] { cbUtworzKopieClick(); }); });
    StawkiVATPL.WypelnijListe(LBStawkiVAT, TStawkiVATPL::Wszystkie, false, QDate::currentDate());
    LBStawkiVAT->setCurrentIndex(-1);
}

void TFZmianaVAT::cbUtworzKopieClick()
{
    const bool copies = cbUtworzKopie->isChecked();
    for (QCheckBox* dependent :
         {cbZmienWKontrahentach, cbZmienParametryKsiegowania, cbZmienParametryImportu}) {
        if (!copies) dependent->setChecked(false);
        dependent->setEnabled(copies);
    }
}

void TFZmianaVAT::BOKClick()
{
    const QString rate =
        LBStawkiVAT->currentIndex() >= 0 ? LBStawkiVAT->currentText().remove(u'%').trimmed() : QString();
    if (rate.isEmpty()) {
        MsgBoxAlert(QStringLiteral("Musisz wybrać stawkę VAT!"));
        SetModalResult(mrNone);
        return;
    }
    TWaitCursor wait;
    ZmianaStawki change;
    change.Stawka = rate;
    change.Kopie = cbUtworzKopie->isChecked();
    change.Kontrahenci = change.Kopie && cbZmienWKontrahentach->isChecked();
    change.ParametryKsiegowania = change.Kopie && cbZmienParametryKsiegowania->isChecked();
    change.ParametryImportu = change.Kopie && cbZmienParametryImportu->isChecked();
    // A failure raises: shown by the form's handler, the window stays open and nothing changed.
    ZmienStawkeWZdarzeniach(*DataM->EditConnection, Events, change);
}

#include "moc_ZdarzenieToolsB.cpp"
