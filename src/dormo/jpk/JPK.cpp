#include "dormo/jpk/JPK.h"

#include <QBuffer>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/jpk/WysylkaJPK.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace {

QString pokazany(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

QPushButton* przycisk(QWidget* parent, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

TFJPK::TFJPK(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FJPK"));
    setWindowTitle(QStringLiteral("JPK"));
    Belka->hide();
    BOK->hide();
    BAnuluj->setText(QStringLiteral("Zamknij"));
    SetSizeable(true);

    auto* column = new QVBoxLayout(Client);
    lbOkres = new QLabel(Client);
    lbOkres->setObjectName(QStringLiteral("lbOkres"));
    column->addWidget(lbOkres);
    lbPlik = new QLabel(QStringLiteral("Plik nie został jeszcze utworzony."), Client);
    lbPlik->setObjectName(QStringLiteral("lbPlik"));
    lbPlik->setWordWrap(true);
    column->addWidget(lbPlik);
    lbStan = new QLabel(Client);
    lbStan->setObjectName(QStringLiteral("lbStan"));
    column->addWidget(lbStan);

    auto* buttons = new QHBoxLayout;
    btUtworz = przycisk(Client, QStringLiteral("&Utwórz"), "btUtworz");
    btSprawdz = przycisk(Client, QStringLiteral("&Sprawdź"), "btSprawdz");
    btZapisz = przycisk(Client, QStringLiteral("&Zapisz do pliku"), "btZapisz");
    btWyslij = przycisk(Client, QStringLiteral("&Wyślij"), "btWyslij");
    btStatus = przycisk(Client, QStringLiteral("Sprawdź s&tatus"), "btStatus");
    for (QPushButton* b : {btUtworz, btSprawdz, btZapisz, btWyslij, btStatus})
        buttons->addWidget(b);
    buttons->addStretch();
    column->addLayout(buttons);

    dbgBledy = new QTableWidget(0, 2, Client);
    dbgBledy->setObjectName(QStringLiteral("dbgBledy"));
    dbgBledy->setHorizontalHeaderLabels({QStringLiteral("Rodzaj"), QStringLiteral("Komunikat")});
    dbgBledy->horizontalHeader()->setStretchLastSection(true);
    dbgBledy->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgBledy->setSelectionBehavior(QAbstractItemView::SelectRows);
    column->addWidget(dbgBledy, 1);
    column->addWidget(new QLabel(QStringLiteral("Urzędowe poświadczenie odbioru (UPO):"), Client));
    reUPO = new QPlainTextEdit(Client);
    reUPO->setObjectName(QStringLiteral("reUPO"));
    reUPO->setReadOnly(true);
    column->addWidget(reUPO, 1);
    resize(760, 520);

    connect(btUtworz, &QPushButton::clicked, this, &TFJPK::btUtworzClick);
    connect(btSprawdz, &QPushButton::clicked, this, &TFJPK::btSprawdzClick);
    connect(btZapisz, &QPushButton::clicked, this, &TFJPK::btZapiszClick);
    connect(btWyslij, &QPushButton::clicked, this, &TFJPK::btWyslijClick);
    connect(btStatus, &QPushButton::clicked, this, &TFJPK::btStatusClick);
    btSprawdz->setEnabled(false);
    btZapisz->setEnabled(false);
    btWyslij->setEnabled(false);
}

TFJPK::~TFJPK() = default;

void TFJPK::DoShow()
{
    TFFormatka::DoShow();
    lbOkres->setText(QStringLiteral("Firma: ") + TAktualnaFirma::Nazwa + QStringLiteral("    Okres: ") +
                     pokazany(DataOd) + QStringLiteral(" - ") + pokazany(DataDo));
    pokazUpo();
}

void TFJPK::pokazUpo()
{
    const int informacja =
        DataM->EditConnection
            ->Scalar(QStringLiteral("select max(ID_INFORMACJE_SCHEMAT_JPK) from KP_JPK_WYSYLKA where ID_FIRMY = :f and "
                                    "ID_INFORMACJE_SCHEMAT_JPK in (select ID_INFORMACJE_SCHEMAT_JPK from "
                                    "INFORMACJE_SCHEMAT_JPK where KOD_SCHEMATU = 8 and DATA_OD = :od and DATA_DO = :do_dnia)"),
                     {{QStringLiteral("f"), TAktualnaFirma::ID},
                      {QStringLiteral("od"), DataOd.toString(Qt::ISODate)},
                      {QStringLiteral("do_dnia"), DataDo.toString(Qt::ISODate)}})
            .toInt();
    reUPO->setPlainText(informacja ? TWysylkaJPK::Upo(informacja) : QString());
}

void TFJPK::btWyslijClick()
{
    if (!m_plik || m_xml.isEmpty())
        return;
    if (!m_sprawdzony)
        btSprawdzClick();
    if (TPlikJPK::LiczbaBledow(m_uwagi))
        return;
    const int wynik = TWysylkaJPK::Wyslij(*m_plik, m_xml);
    pokazUpo();
    if (wynik == TWysylkaJPK::WynikPrzerwany)
        MsgBoxAlert(QStringLiteral("Przerwano pracę kreatora!"));
    else if (wynik == TWysylkaJPK::WynikWyslany) {
        lbStan->setText(reUPO->toPlainText().isEmpty() ? QStringLiteral("Stan: wysłany")
                                                       : QStringLiteral("Stan: odebrane UPO"));
        MsgBox(reUPO->toPlainText().isEmpty()
                   ? QStringLiteral("Plik został wysłany. Bramka jeszcze go przetwarza: o UPO zapytaj później "
                                    "przyciskiem \"Sprawdź status\".")
                   : QStringLiteral("Plik został wysłany i przyjęty; UPO zostało zapisane."),
               QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
    }
}

void TFJPK::btStatusClick()
{
    if (!m_plik)
        m_plik = std::make_unique<TPlikJPK>(*DataM->EditConnection, TAktualnaFirma::ID, DataOd, DataDo);
    const int wynik = TWysylkaJPK::SprawdzStatus(TAktualnaFirma::ID, m_plik->IdInformacji());
    pokazUpo();
    if (wynik == TWysylkaJPK::WynikWyslany)
        lbStan->setText(reUPO->toPlainText().isEmpty() ? QStringLiteral("Stan: wysłany")
                                                       : QStringLiteral("Stan: odebrane UPO"));
}

bool TFJPK::utworz()
{
    m_plik = std::make_unique<TPlikJPK>(*DataM->EditConnection, TAktualnaFirma::ID, DataOd, DataDo);
    m_xml.clear();
    m_uwagi.clear();
    m_sprawdzony = false;
    pokazUwagi();
    const QString brak = m_plik->BrakDeklaracji();
    if (!brak.isEmpty()) {
        lbPlik->setText(QStringLiteral("Plik nie został utworzony."));
        MsgBoxAlert(brak);
        return false;
    }
    QBuffer bufor(&m_xml);
    bufor.open(QIODevice::WriteOnly);
    m_plik->Zapisz(bufor);
    lbPlik->setText(QStringLiteral("Plik %1 (cel złożenia %2%3): wierszy sprzedaży %4, wierszy zakupu %5.")
                        .arg(m_plik->Wariant().KodSystemowy)
                        .arg(m_plik->CelZlozenia())
                        .arg(m_plik->CzescDeklaracyjna() ? QStringLiteral(", z częścią deklaracyjną") : QString())
                        .arg(m_plik->WierszeSprzedazy())
                        .arg(m_plik->WierszeZakupu()));
    return true;
}

void TFJPK::btUtworzClick()
{
    const bool utworzony = utworz();
    btSprawdz->setEnabled(utworzony);
    btZapisz->setEnabled(utworzony);
    btWyslij->setEnabled(utworzony);
    if (utworzony)
        btSprawdzClick();
}

void TFJPK::btSprawdzClick()
{
    if (!m_plik || m_xml.isEmpty())
        return;
    m_uwagi = m_plik->Sprawdz();
    m_sprawdzony = true;
    pokazUwagi();
    const int bledy = TPlikJPK::LiczbaBledow(m_uwagi);
    if (bledy)
        MsgBoxAlert(QStringLiteral("Plik %1 nie jest zgodny ze schematem: błędów %2. Popraw dane i utwórz plik ponownie.")
                        .arg(m_plik->Wariant().KodSystemowy)
                        .arg(bledy));
}

void TFJPK::pokazUwagi()
{
    dbgBledy->setRowCount(0);
    for (const TUwagaJPK& u : std::as_const(m_uwagi)) {
        const int row = dbgBledy->rowCount();
        dbgBledy->insertRow(row);
        dbgBledy->setItem(row, 0, new QTableWidgetItem(u.Rodzaj ? QStringLiteral("Błąd") : QStringLiteral("Ostrzeżenie")));
        dbgBledy->setItem(row, 1, new QTableWidgetItem(u.Komunikat));
    }
    if (!m_sprawdzony)
        lbStan->setText(QString());
    else
        lbStan->setText(TPlikJPK::LiczbaBledow(m_uwagi) ? QStringLiteral("Stan: do ponownej weryfikacji")
                                                        : QStringLiteral("Stan: zweryfikowany"));
}

void TFJPK::btZapiszClick()
{
    if (!m_plik || m_xml.isEmpty())
        return;
    const QString nazwa = UiService::Current().SaveFileName(QStringLiteral("Zapisz plik JPK"), m_plik->NazwaPliku(),
                                                            QStringLiteral("Pliki XML (*.xml)"));
    if (nazwa.isEmpty())
        return;
    QSaveFile plik(nazwa);
    if (!plik.open(QIODevice::WriteOnly) || plik.write(m_xml) != m_xml.size() || !plik.commit())
        throw Exception(QStringLiteral("Nie udało się zapisać pliku ") + nazwa + QStringLiteral(": ") + plik.errorString());
}

#include "moc_JPK.cpp"
