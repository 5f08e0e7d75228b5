#include "dormo/currencies/Waluta.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "dormo/core/Data.h"
#include "dormo/currencies/CurrencyUse.h"
#include "dormo/currencies/RateLookup.h"
#include "dormo/currencies/WyborWaluty.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/quenta/EQuenta.h"

namespace {

constexpr int kCountriesKind = 39;

} // namespace

TFWaluta::TFWaluta(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FWaluta"));
    setWindowTitle(QStringLiteral("Waluta"));
    LabelName->setText(QStringLiteral("Symbol waluty"));
    LName->clear();
    auto* grid = new QGridLayout(Client);
    SymbolWalutyEdit = new QLineEdit(Client);
    SymbolWalutyEdit->setObjectName(QStringLiteral("SymbolWalutyEdit"));
    SymbolWalutyEdit->setMaxLength(3);
    NazwaWalutyEdit = new QLineEdit(Client);
    NazwaWalutyEdit->setObjectName(QStringLiteral("NazwaWalutyEdit"));
    NazwaWalutyEdit->setMaxLength(30);
    SymbolKrajuEdit = new QLineEdit(Client);
    SymbolKrajuEdit->setObjectName(QStringLiteral("SymbolKrajuEdit"));
    SymbolKrajuEdit->setReadOnly(true);
    QPalette grey = SymbolKrajuEdit->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Button));
    SymbolKrajuEdit->setPalette(grey);
    WyborKrajuButton = new QToolButton(Client);
    WyborKrajuButton->setObjectName(QStringLiteral("WyborKrajuButton"));
    WyborKrajuButton->setText(QStringLiteral("…"));
    WyborKrajuButton->setToolTip(QStringLiteral("Wciśnij spację żeby wybrać"));
    PrzelicznikWalutyEdit = new TPBNumEdit(Client);
    PrzelicznikWalutyEdit->setObjectName(QStringLiteral("PrzelicznikWalutyEdit"));
    PrzelicznikWalutyEdit->SetDecimals(0);
    PrzelicznikWalutyEdit->SetValue(1);
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Symbol waluty"), Client), row, 0);
    grid->addWidget(SymbolWalutyEdit, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Nazwa waluty"), Client), row, 0);
    grid->addWidget(NazwaWalutyEdit, row++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Kraj"), Client), row, 0);
    grid->addWidget(SymbolKrajuEdit, row, 1);
    grid->addWidget(WyborKrajuButton, row++, 2);
    grid->addWidget(new QLabel(QStringLiteral("Przelicznik"), Client), row, 0);
    grid->addWidget(PrzelicznikWalutyEdit, row++, 1);
    grid->setRowStretch(row, 1);

    connect(SymbolWalutyEdit, &QLineEdit::textChanged, this, &TFWaluta::SymbolWalutyEditChange);
    connect(WyborKrajuButton, &QToolButton::clicked, this, [this] { RunHandler([this] { WyborKrajuButtonClick(); }); });

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
}

int TFWaluta::multiplier() const
{
    return int(PrzelicznikWalutyEdit->Value());
}

void TFWaluta::PrepareForm(bool /*prepare*/)
{
    SetObjectID(-1);
    TADOConnection* connection = Connection();
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie waluty"));
        SymbolWalutyEdit->clear();
        NazwaWalutyEdit->clear();
        PrzelicznikWalutyEdit->SetValue(1);
        const bool poland = connection && connection->Query(QStringLiteral("select 1 from KRAJE where SYM_KRAJU = 'PL'"))
                                              ->AtEnd() == false;
        SymbolKrajuEdit->setText(poland ? QStringLiteral("PL") : QString());
        m_oldSymbol.clear();
    } else if (Mode == 2 && RowData) {
        setWindowTitle(QStringLiteral("Edycja waluty"));
        SymbolWalutyEdit->setText(RowData->FieldByName(QStringLiteral("sym_waluty"))->AsString().trimmed());
        NazwaWalutyEdit->setText(RowData->FieldByName(QStringLiteral("nazwa"))->AsString().trimmed());
        SymbolKrajuEdit->setText(RowData->FieldByName(QStringLiteral("sym_kraju"))->AsString().trimmed());
        PrzelicznikWalutyEdit->SetValue(RowData->FieldByName(QStringLiteral("mnoznik_waluty"))->AsInteger());
        m_oldSymbol = SymbolWalutyEdit->text();
        m_name = NazwaWalutyEdit->text();
        m_country = SymbolKrajuEdit->text();
        m_multiplier = multiplier();
        TextKey = m_oldSymbol;
    }
    SymbolWalutyEdit->setFocus();
}

void TFWaluta::SymbolWalutyEditChange()
{
    LName->setText(SymbolWalutyEdit->text());
}

void TFWaluta::WyborKrajuButtonClick()
{
    const QString chosen = DataM->SelectFromBrowser(kCountriesKind, SymbolKrajuEdit->text());
    if (chosen != QLatin1String("0") && !chosen.isEmpty()) SymbolKrajuEdit->setText(chosen);
}

bool TFWaluta::symbolExists(const QString& symbol)
{
    // A failing query raises: a symbol is never taken as free because the test could not run.
    const auto rows = Connection()->Query(QStringLiteral("select 1 from WALUTY where SYM_WALUTY = :symbol"),
                                          {{QStringLiteral("symbol"), symbol}});
    return rows && !rows->AtEnd();
}

void TFWaluta::BOKClick()
{
    const QString symbol = SymbolWalutyEdit->text();
    if (symbol.isEmpty()) throw EQuenta(SymbolWalutyEdit, nullptr, QStringLiteral("Podaj symbol waluty"));
    if (SymbolKrajuEdit->text().isEmpty()) throw EQuenta(WyborKrajuButton, nullptr, QStringLiteral("Wybierz kraj"));
    if (PrzelicznikWalutyEdit->Value() < 1)
        throw EQuenta(PrzelicznikWalutyEdit, nullptr, QStringLiteral("Podaj przelicznik waluty większy lub równy 1"));
    TextKey = symbol;
    if (symbol != m_oldSymbol && symbolExists(symbol))
        throw EQuenta(SymbolWalutyEdit, nullptr, QStringLiteral("Podany symbol waluty juz istnieje."));
    if (Mode != 2) return;
    if (!symbolExists(m_oldSymbol))
        throw EQuenta(SymbolWalutyEdit, nullptr,
                      QStringLiteral("Dane o walucie ") + m_oldSymbol + QStringLiteral(" zostały w międzyczasie usunięte!"));
    // Accounts, entries and rates name the currency by its symbol: a rename would leave them
    // pointing at a currency that no longer exists.
    if (symbol != m_oldSymbol) {
        const QString use = dormo::currencies::CurrencyUse(*Connection(), m_oldSymbol);
        if (!use.isEmpty())
            throw EQuenta(SymbolWalutyEdit, nullptr,
                          QStringLiteral("Nie można zmienić symbolu waluty ") + m_oldSymbol +
                              QStringLiteral(", ponieważ jest używany: ") + use + QStringLiteral("."));
    }
    const auto rows = Connection()->Query(
        QStringLiteral("select NAZWA, SYM_KRAJU, MNOZNIK_WALUTY from WALUTY where SYM_WALUTY = :symbol"),
        {{QStringLiteral("symbol"), m_oldSymbol}});
    if (!rows || rows->AtEnd()) return;
    const QString name = rows->Value(0).toString();
    const QString country = rows->Value(1).toString();
    const int stored = rows->Value(2).toInt();
    if (name == m_name && country == m_country && stored == m_multiplier) return;
    // Remembered as read now: a second OK does not ask again unless the row changes again.
    m_name = name;
    m_country = country;
    m_multiplier = stored;
    if (!MsgBoxYesNo(QStringLiteral("Dane o walucie ") + m_oldSymbol +
                     QStringLiteral(" zostały w międzyczasie zmienione !\nCzy chcesz mimo to zapisać swoją wersję?")))
        throw EQuenta(SymbolWalutyEdit, nullptr, QStringLiteral("Dane nie zostały zapisane!"));
}

void TFWaluta::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2) parameters->ParamByName(QStringLiteral("OldSymbolWaluty"))->Value = m_oldSymbol;
    parameters->ParamByName(QStringLiteral("SymbolWaluty"))->Value = SymbolWalutyEdit->text();
    parameters->ParamByName(QStringLiteral("NazwaWaluty"))->Value = NazwaWalutyEdit->text();
    parameters->ParamByName(QStringLiteral("SymbolKraju"))->Value = SymbolKrajuEdit->text();
    parameters->ParamByName(QStringLiteral("PrzelicznikWaluty"))->Value = multiplier();
}

void TFWaluta::AfterSave()
{
    ForgetCurrencyList();
    if (DataM) DataM->RefreshBrowsers(true, {dormo::currencies::RateDaysKind});
}

#include "moc_Waluta.cpp"
