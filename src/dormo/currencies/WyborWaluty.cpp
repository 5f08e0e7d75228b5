#include "dormo/currencies/WyborWaluty.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QScopeGuard>
#include <QStringList>

#include "dormo/core/Data.h"
#include "dormo/core/FieldLookups.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/KursWalutyEdycja.h"
#include "dormo/currencies/KursWalutyZDataEdycja.h"
#include "dormo/framework/RowFields.h"
#include "dormo/vatregisters/VatLineRules.h"
#include "platform/db/ADOConnection.h"
#include "platform/quenta/EQuenta.h"

namespace {

// The symbols of the currencies file as last read, for the company and the database they were
// read in and the file's change stamp then: a currency added or removed on any workstation moves
// the stamp, and the list is read again.
struct KnownCurrencies
{
    int company = 0;
    QString database;
    TDateTime stamp;
    QStringList symbols;
};

std::optional<KnownCurrencies>& knownCurrencies()
{
    static std::optional<KnownCurrencies> known;
    return known;
}

const QStringList& currencySymbols()
{
    std::optional<KnownCurrencies>& known = knownCurrencies();
    TADOConnection& connection = *DataM->EditConnection;
    const TDateTime stamp = GetTableLastUpdate(QStringLiteral("WALUTY"));
    if (!known || known->company != TAktualnaFirma::ID || known->database != connection.ConnectionString() ||
        !(known->stamp == stamp)) {
        KnownCurrencies read{TAktualnaFirma::ID, connection.ConnectionString(), stamp, {}};
        const auto rows =
            connection.Query(QStringLiteral("select trim(SYM_WALUTY) as SYM_WALUTY from WALUTY order by SYM_WALUTY"));
        for (; rows && !rows->AtEnd(); rows->Next())
            read.symbols.append(rows->Value(0).toString());
        known = std::move(read);
    }
    return known->symbols;
}

bool listHolds(const QComboBox* list, const QStringList& symbols)
{
    if (list->count() != symbols.size())
        return false;
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i) != symbols.at(i))
            return false;
    return true;
}

} // namespace

void ForgetCurrencyList()
{
    knownCurrencies().reset();
}

void WypelnijListeWalut(QComboBox* list, const QString& symbol)
{
    const QStringList& symbols = currencySymbols();
    // A list that already holds the file (a form used again) is only set back to no choice.
    if (!listHolds(list, symbols)) {
        list->clear();
        list->addItems(symbols);
    }
    list->setCurrentIndex(symbol.isEmpty() ? -1 : list->findText(symbol, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// --- TWyborWaluty -------------------------------------------------------------------------------

TWyborWaluty::TWyborWaluty(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("WyborWaluty"));
    resize(80, 23);
    SymbolWalutyComboBox = new QComboBox(this);
    SymbolWalutyComboBox->setObjectName(QStringLiteral("SymbolWalutyComboBox"));
    SymbolWalutyComboBox->setEditable(false);
    SymbolWalutyComboBox->setMaxVisibleItems(10);
    SymbolWalutyComboBox->setGeometry(0, 1, 70, 21);
}

void TWyborWaluty::hookList()
{
    connect(SymbolWalutyComboBox, &QComboBox::activated, this, [this] { NotifyChange(SymbolWalutyComboBox); });
    SymbolWalutyComboBox->view()->installEventFilter(this);
}

bool TWyborWaluty::eventFilter(QObject* watched, QEvent* event)
{
    // The list dropping down tells the form too.
    if (watched == SymbolWalutyComboBox->view() && event->type() == QEvent::Show) NotifyChange(SymbolWalutyComboBox);
    return QFrame::eventFilter(watched, event);
}

QWidget* TWyborWaluty::FocusableControl()
{
    return SymbolWalutyComboBox->isVisible() && SymbolWalutyComboBox->isEnabled() ? SymbolWalutyComboBox : nullptr;
}

void TWyborWaluty::NotifyChange(QObject* sender)
{
    if (OnChange) OnChange(sender);
}

void TWyborWaluty::SetDefault()
{
    WypelnijListeWalut(SymbolWalutyComboBox, QString());
    SetCurrency(kBaseCurrency);
}

bool TWyborWaluty::Focused() const
{
    return hasFocus() || SymbolWalutyComboBox->hasFocus();
}

void TWyborWaluty::SetCurrency(const QString& given)
{
    if (given == GetCurrency()) return;
    const QString symbol = given.isEmpty() ? kBaseCurrency : given;
    int index = SymbolWalutyComboBox->findText(symbol, Qt::MatchExactly | Qt::MatchCaseSensitive);
    const bool added = index < 0;
    if (added) {
        SymbolWalutyComboBox->addItem(symbol);
        index = SymbolWalutyComboBox->count() - 1;
    }
    if (SymbolWalutyComboBox->currentIndex() != index) {
        SymbolWalutyComboBox->setCurrentIndex(index);
        NotifyChange(this);
    }
    // A stored document in a currency since removed from the file still shows its currency.
    if (added && symbol != kBaseCurrency)
        throw EQuenta(SymbolWalutyComboBox, nullptr,
                      QStringLiteral("Brak waluty ") + symbol + QStringLiteral(" w kartotece walut!"));
}

QString TWyborWaluty::GetCurrency() const
{
    return SymbolWalutyComboBox->currentIndex() < 0 ? QString() : SymbolWalutyComboBox->currentText();
}

void TWyborWaluty::SetCurrencyEnabled(bool enabled)
{
    if (SymbolWalutyComboBox->isEnabledTo(this) == enabled) return;
    SymbolWalutyComboBox->setEnabled(enabled);
    updateListLook();
}

bool TWyborWaluty::GetCurrencyEnabled() const
{
    return SymbolWalutyComboBox->isEnabledTo(this);
}

void TWyborWaluty::updateListLook()
{
    // A disabled list greys as Qt greys any disabled control; nothing more to switch.
    SymbolWalutyComboBox->update();
}

void TWyborWaluty::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) updateListLook();
}

// --- One rate ---------------------------------------------------------------------------------------

TWyborJednegoKursu::TWyborJednegoKursu(QWidget* parent, TKursWalutyEdycja* rate) : TWyborWaluty(parent), m_rate(rate)
{
    m_rate->setParent(this);
    m_rate->setObjectName(QStringLiteral("Kurs"));
    m_rate->SetKindCaption(QString());
    m_rate->move(76, 0);
    m_rate->show();
    resize(m_rate->x() + m_rate->width(), 23);
    hookList();
}

QWidget* TWyborJednegoKursu::FocusableControl()
{
    if (QWidget* list = TWyborWaluty::FocusableControl()) return list;
    return m_rate->FocusableControl();
}

void TWyborJednegoKursu::NotifyChange(QObject* sender)
{
    m_rate->SetCurrency(GetCurrency());
    TWyborWaluty::NotifyChange(sender);
}

void TWyborJednegoKursu::SetDefault()
{
    TWyborWaluty::SetDefault();
    m_rate->Init();
}

bool TWyborJednegoKursu::Focused() const
{
    return TWyborWaluty::Focused() || m_rate->hasFocus() || m_rate->isAncestorOf(QApplication::focusWidget());
}

TWyborKursuWaluty::TWyborKursuWaluty(QWidget* parent)
    : TWyborJednegoKursu(parent, new TKursWalutyEdycja), Kurs(findChild<TKursWalutyEdycja*>(QStringLiteral("Kurs")))
{
    setObjectName(QStringLiteral("WyborKursuWaluty"));
}

TWyborKursuWalutyZData::TWyborKursuWalutyZData(QWidget* parent)
    : TWyborJednegoKursu(parent, new TKursWalutyZDataEdycja),
      Kurs(findChild<TKursWalutyZDataEdycja*>(QStringLiteral("Kurs")))
{
    setObjectName(QStringLiteral("WyborKursuWalutyZData"));
}

// --- TWyborKursowWalutDlaPodatkow --------------------------------------------------------------------

TWyborKursowWalutDlaPodatkow::TWyborKursowWalutDlaPodatkow(QWidget* parent) : TWyborWaluty(parent)
{
    setObjectName(QStringLiteral("WyborKursowWalutDlaPodatkow"));
    resize(520, 80);
    // The controls are placed by hand: a form's layout must give the frame the room of both rows, or
    // the VAT rate's row is cut off under the PIT rate and the rate dates at the right edge.
    setMinimumSize(520, 80);
    GroupBox = new QGroupBox(QStringLiteral("  Waluta i jej kursy dla podatków  "), this);
    GroupBox->setObjectName(QStringLiteral("GroupBox"));
    GroupBox->setGeometry(0, 0, 520, 80);
    SymbolWalutyComboBox->setParent(GroupBox);
    SymbolWalutyComboBox->setGeometry(8, 20, 70, 21);
    SymbolWalutyComboBox->show();
    KursyDlaPodatkuLabel = new QLabel(QStringLiteral("Kursy dla podatku:"), GroupBox);
    KursyDlaPodatkuLabel->setObjectName(QStringLiteral("KursyDlaPodatkuLabel"));
    KursyDlaPodatkuLabel->setGeometry(84, 22, 100, 17);
    KursPIT = new TKursWalutyZDataEdycja(GroupBox);
    KursPIT->setObjectName(QStringLiteral("KursPIT"));
    KursPIT->SetKindCaption(QStringLiteral("PIT"));
    KursPIT->move(90, 22);
    KursVAT = new TKursWalutyZDataEdycja(GroupBox);
    KursVAT->setObjectName(QStringLiteral("KursVAT"));
    KursVAT->SetKindCaption(QStringLiteral("VAT"));
    KursVAT->move(90, 50);
    // Under the currency, left of the VAT rate, in two lines: one line runs under the rate's caption.
    KursyDlaPodatkuLabel->setWordWrap(true);
    KursyDlaPodatkuLabel->setGeometry(8, 46, 80, 30);
    hookList();
}

QWidget* TWyborKursowWalutDlaPodatkow::FocusableControl()
{
    if (QWidget* list = TWyborWaluty::FocusableControl()) return list;
    if (QWidget* pit = KursPIT->FocusableControl()) return pit;
    return KursVAT->FocusableControl();
}

void TWyborKursowWalutDlaPodatkow::NotifyChange(QObject* sender)
{
    KursPIT->SetCurrency(GetCurrency());
    KursVAT->SetCurrency(GetCurrency());
    TWyborWaluty::NotifyChange(sender);
}

void TWyborKursowWalutDlaPodatkow::SetDefault()
{
    TWyborWaluty::SetDefault();
    KursPIT->Init();
    KursVAT->Init();
}

bool TWyborKursowWalutDlaPodatkow::Focused() const
{
    const QWidget* focus = QApplication::focusWidget();
    return TWyborWaluty::Focused() || KursPIT->isAncestorOf(focus) || KursVAT->isAncestorOf(focus) ||
           KursPIT->hasFocus() || KursVAT->hasFocus();
}

void TWyborKursowWalutDlaPodatkow::OfferToStoreRates()
{
    KursPIT->OfferToStoreRate();
    // The same rate of the same day is one row of the tables: offered once.
    const bool sameDay = KursPIT->GetRateDate().date() == KursVAT->GetRateDate().date();
    if (sameDay && dormo::vat::SameExchangeRate(KursPIT->GetRate(), KursVAT->GetRate())) return;
    KursVAT->OfferToStoreRate();
}

bool TWyborKursowWalutDlaPodatkow::SetPreviousWorkingDay(const QDate& documentDate)
{
    if (!KursPIT->SetPreviousWorkingDay(documentDate)) return false;
    KursVAT->SetRateDate(KursPIT->GetRateDate());
    return true;
}

void TWyborKursowWalutDlaPodatkow::LoadStoredRates(const StoredRateNames& pit, const StoredRateNames& vat,
                                                  const std::function<QVariant(const char*)>& value,
                                                  const QDate& fallback)
{
    const bool pitLock = KursPIT->GetDateLock();
    const bool vatLock = KursVAT->GetDateLock();
    const auto restore = qScopeGuard([&] {
        KursPIT->SetDateLock(pitLock);
        KursVAT->SetDateLock(vatLock);
    });
    KursPIT->SetDateLock(false);
    KursVAT->SetDateLock(false);
    // Both rates without a date take the working day before the one fallback day: it is looked
    // up once (nothing between the two changes the calendar of working days).
    const TKursWalutyZDataEdycja* lookedUpBy = nullptr;
    std::optional<QDate> previousWorkingDay;
    for (const auto& [rate, names] : {std::pair{KursPIT, pit}, std::pair{KursVAT, vat}}) {
        rate->SetRate(value(names.value).toDouble());
        rate->SetMultiplier(std::max(1, value(names.multiplier).toInt()));
        if (const QDate date = RowIsoDate(value(names.date)); date.isValid()) {
            rate->SetRateDate(date.startOfDay());
        } else if (fallback.isValid()) {
            if (!lookedUpBy || !rate->SharesConnection(*lookedUpBy)) {
                previousWorkingDay = rate->PreviousWorkingDay(fallback);
                lookedUpBy = rate;
            }
            if (previousWorkingDay)
                rate->SetRateDate(QDateTime(*previousWorkingDay, QTime(0, 0)));
        }
        rate->SetCheckMode(value(names.status).toInt());
    }
}

void TWyborKursowWalutDlaPodatkow::changeEvent(QEvent* event)
{
    TWyborWaluty::changeEvent(event);
    if (event->type() != QEvent::EnabledChange) return;
    KursyDlaPodatkuLabel->setEnabled(isEnabled());
    KursPIT->setEnabled(isEnabled());
    KursVAT->setEnabled(isEnabled());
}

#include "moc_WyborWaluty.cpp"
