#include "dormo/assets/WizSTAmortyzacja.h"

#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dormo/assets/AmortyzacjaST.h"
#include "dormo/core/Application.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/FormDateEdit.h"
#include "dormo/periods/Numeracja.h"
#include "platform/base/MsgBox.h"
#include "dormo/core/Scoped.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/FormatDateTime.h"

namespace {

constexpr int kDepreciationDocumentKind = 23;

QDate FirstOfCurrentMonth()
{
    return QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
}

QLabel* WizardText(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

TFWizSTAmortyzacja::TFWizSTAmortyzacja(QWidget* owner)
    : TFWizard(owner)
{
    setObjectName(QStringLiteral("FWizSTAmortyzacja"));
    setWindowTitle(QStringLiteral("Asystent amortyzacji środków trwałych"));
    LName->setText(QStringLiteral("Amortyzacja środków trwałych"));

    TSTStart = AddPage(QStringLiteral("TSTStart"));
    TSTStart->setObjectName(QStringLiteral("TSTStart"));
    TSTDowodW = AddPage(QStringLiteral("TSTDowodW"));
    TSTDowodW->setObjectName(QStringLiteral("TSTDowodW"));
    AddStep(0, QStringLiteral("Wstęp"));
    AddStep(1, QStringLiteral("Utworzenie i księgowanie dowodu wewnętrznego"));

    auto* start = new QVBoxLayout(TSTStart);
    start->addWidget(WizardText(TSTStart, QStringLiteral("Asystent przeprowadzi cię przez wszystkie czynności związane z "
                                                   "zaksięgowaniem bieżących rat amortyzacyjnych")));
    start->addStretch(1);

    auto* page = new QVBoxLayout(TSTDowodW);
    auto* heading = WizardText(TSTDowodW, QStringLiteral("Księgowanie dowodu wewnętrznego amortyzacji środka trwałego"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    page->addWidget(heading);
    auto* form = new QFormLayout;
    EWartosc = new TPBNumEdit(TSTDowodW);
    EWartosc->setObjectName(QStringLiteral("EWartosc"));
    EWartosc->SetDecimals(2);
    EWartosc->setEnabled(false);
    form->addRow(QStringLiteral("Wartość"), EWartosc);
    ENrDokumentu = new QLineEdit(TSTDowodW);
    ENrDokumentu->setObjectName(QStringLiteral("ENrDokumentu"));
    ENrDokumentu->setEnabled(false);
    form->addRow(QStringLiteral("Nr dokumentu"), ENrDokumentu);
    EData = FormDateEdit(TSTDowodW, "EData");
    EData->setEnabled(false);
    form->addRow(QStringLiteral("Data wprowadzenia"), EData);
    page->addLayout(form);
    BRejVATAgain = new QPushButton(QStringLiteral("&Powtórz"), TSTDowodW);
    BRejVATAgain->setObjectName(QStringLiteral("BRejVATAgain"));
    BRejVATAgain->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    page->addWidget(BRejVATAgain, 0, Qt::AlignLeft);
    page->addStretch(1);

    const QDate first = FirstOfCurrentMonth();
    EData->setDate(QDate(first.year(), first.month(), first.daysInMonth()));
    connect(BRejVATAgain, &QPushButton::clicked, this, &TFWizSTAmortyzacja::BAgainClick);
}

void TFWizSTAmortyzacja::BAgainClick()
{
    try {
        EnterPage(WizPageControl->currentWidget(), true);
    } catch (...) {
        // The wizard stays open with its transaction: "Anuluj" still takes the run back.
        HandleApplicationException(this, std::current_exception());
    }
}

QWidget* TFWizSTAmortyzacja::NextPage(QWidget* current)
{
    return current == TSTStart ? TSTDowodW : nullptr;
}

QWidget* TFWizSTAmortyzacja::PreviousPage(QWidget* current)
{
    return current == TSTDowodW ? TSTStart : nullptr;
}

void TFWizSTAmortyzacja::EnterPage(QWidget* page, bool repeat)
{
    HighlightStep(page == TSTDowodW ? 1 : 0);
    if (page == TSTDowodW)
        enterDocumentPage(repeat);
}

void TFWizSTAmortyzacja::collectInstalments()
{
    QList<TPozycjeOpis*>& items = PozycjeDowoduWewnetrznego();
    qDeleteAll(items);
    items.clear();
    const QList<TRataDoDW> booked =
        OznaczRatyMiesiaca(*Command->Connection(), TAktualnaFirma::ID, FirstOfCurrentMonth(), PlannedFound);
    m_amountToBook = !booked.isEmpty();
    for (const TRataDoDW& rata : booked) {
        // The item names the instalment it books, so the undo of the month finds it.
        items.append(new TPozycjeOpis{rata.Nazwa, rata.Kwota, rata.IdZapisuPrzyjecia, 32, rata.IdOperacji, 0});
        m_operations.append(rata.IdOperacji);
    }
}

void TFWizSTAmortyzacja::enterDocumentPage(bool repeat)
{
    TADOConnection& db = *Command->Connection();
    m_operations.clear();
    MarkStepDone(0);
    if (DocumentId < 0) {
        collectInstalments();
        if (m_amountToBook) {
            m_event = IdZdarzeniaAmortyzacji(db);
            // Without the event the document could not be posted: none is made, and "Zakończ"
            // refuses while there is something to book.
            if (m_event != 0) {
                TDowodWewnetrznyStan& state = DowodWewnetrznyStan();
                state = {};
                state.DWIdZrodla = Dormos::PobierzIdZrodlaDW(3);
                state.DWIdZdarzenia = m_event;
                state.DWOpis1 = QStringLiteral("Amortyzacja środków trwałych za okres ") +
                                FormatDateTime(QStringLiteral("mmmm yyyy"), QDateTime(FirstOfCurrentMonth(), QTime()));
                state.DWOpisPozycji = true;
                state.DWZaksieguj = true;
                ListaParametrow.AddParametr(QStringLiteral("AmortyzacjaST"), 1);
                const QString id =
                    DataM->InsertRecordInTransaction(kDepreciationDocumentKind, nullptr, Command, true, 0, true);
                DocumentId = id.isEmpty() ? -1 : id.toInt();
                if (DocumentId <= 0)
                    DocumentId = -1;
            }
        } else if (!StepsDone[1] || repeat) {
            MsgBox(PlannedFound ? QStringLiteral("Nie masz żadnych planowanych do zaksięgowania rat amortyzacyjnych w tym "
                                                 "miesiącu.\nAby uaktualnić plan amortyzacji środków trwałych - przy "
                                                 "zamykaniu asystenta amortyzacji użyj klawisza Zakończ")
                                : QStringLiteral("Nie masz żadnych planowanych do zaksięgowania rat amortyzacyjnych w tym "
                                                 "miesiącu."),
                   QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
            MarkStepDone(1);
        }
    } else if (repeat) {
        DataM->UpdateRecordInTransaction(kDepreciationDocumentKind, nullptr, Command, QString::number(DocumentId), true);
    }
    if (DocumentId > 0) {
        TWaitCursor wait;
        DataM->WriteIni(QStringLiteral("Uzytkownik"), QStringLiteral("IDZdarzeniaAmortyzacji"), QString::number(m_event));
        auto row = db.Query(QStringLiteral("select Kwota, Data, Numer from KP_DOWOD_WEWNETRZNY where ID = :id"),
                            {{QStringLiteral("id"), DocumentId}});
        if (row && !row->AtEnd()) {
            EWartosc->SetValue(row->Value(0).toDouble());
            EData->setDate(QDate::fromString(row->Value(1).toString().left(10), Qt::ISODate));
            ENrDokumentu->setText(row->Value(2).toString());
        }
        MarkStepDone(1);
    }
    OznaczNumerDowodu(db, m_operations, ENrDokumentu->text());
}

void TFWizSTAmortyzacja::Finish()
{
    // Booking the month without its document would leave the instalments out of the costs.
    if (DocumentId <= 0 && (!PlannedFound || m_amountToBook)) {
        MsgBox(QStringLiteral("Musisz utworzyć dowód wewnętrzny!"), QStringLiteral("Informacja"),
               MB_OK | MB_ICONINFORMATION);
        return;
    }
    {
        TWaitCursor wait;
        const QDate first = FirstOfCurrentMonth();
        KP_STAmortyzacja(*Command->Connection(), TAktualnaFirma::ID, QDate(first.year(), first.month(), first.daysInMonth()));
    }
    accept();
}

#include "moc_WizSTAmortyzacja.cpp"
