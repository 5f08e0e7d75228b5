#include "dormo/companies/MiesiaceKsiega.h"

#include <QDate>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>

#include "dormo/companies/CompanyFormRules.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"

namespace {

const char* const kMiesiaceRzymskie[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
// The carried-forward mark of KP_ZAPIS.STATUS (bit 5).
constexpr int kBitPrzeniesienia = 1 << 5;

TPBNumEdit* miesiaceEdit(QWidget* parent, QHBoxLayout* row, const QString& name)
{
    auto* edit = new TPBNumEdit(parent);
    edit->setObjectName(name);
    edit->setFixedWidth(TfrMiesiaceKsiega::SzerokoscPola);
    row->addWidget(edit);
    return edit;
}

QLabel* miesiaceLabel(QWidget* parent, QHBoxLayout* row, const char* name, int month)
{
    auto* label = new QLabel(QString::fromLatin1(kMiesiaceRzymskie[month - 1]), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedWidth(TfrMiesiaceKsiega::SzerokoscMiesiaca);
    row->addWidget(label);
    return label;
}

// The year's rows the months are read from, by month and direction: the first carried-forward
// row, or for a ledger's revenue also an older summary row of the period before the program
// (RENUMERUJ 0) without the mark. Nine amounts each.
using TMiesiaceWiersze = QHash<int, QList<double>>;
int miesiaceKey(int month, int direction)
{
    return month * 10 + direction;
}

TMiesiaceWiersze miesiaceRows(TADOConnection& connection, int companyId, const QDate& from, const QDate& to, int kind)
{
    const auto rows = connection.Query(
        QStringLiteral("select substr(DATA_ZAPISU, 6, 2), KIERUNEK, case when (STATUS & :bit) <> 0 then 1 else 0 end, "
                       "WARTOSC_KOLUMNY1, WARTOSC_KOLUMNY2, WARTOSC_KOLUMNY3, WARTOSC_KOLUMNY4, WARTOSC_KOLUMNY5, "
                       "WARTOSC_KOLUMNY6, WARTOSC_KOLUMNY7, WARTOSC_KOLUMNY8, WARTOSC_KOLUMNY9 from KP_ZAPIS where "
                       "id_firmy_abs = :firma and DATA_ZAPISU between :od and :do and NR_ZAPISU_KSIEGI = 0 and "
                       "NR_ZAPISU_REJESTRU = 0 and ((STATUS & :bit) <> 0 or (KIERUNEK = 1 and RENUMERUJ = 0)) order "
                       "by 1, 2, 3 desc, ID"),
        {{QStringLiteral("firma"), companyId},
         {QStringLiteral("od"), from.toString(Qt::ISODate)},
         {QStringLiteral("do"), to.toString(Qt::ISODate)},
         {QStringLiteral("bit"), kBitPrzeniesienia}});
    TMiesiaceWiersze result;
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const int key = miesiaceKey(rows->Value(0).toInt(), rows->Value(1).toInt());
        const bool marked = rows->Value(2).toInt() != 0;
        if (result.contains(key) || (!marked && kind != 1))
            continue;
        QList<double> values;
        for (int i = 3; i < 12; ++i)
            values << rows->Value(i).toDouble();
        result.insert(key, values);
    }
    return result;
}

} // namespace

TfrMiesiaceKsiega::TfrMiesiaceKsiega(int month, QWidget* parent)
    : QFrame(parent)
    , m_month(month)
{
    setObjectName(QStringLiteral("frMiesiaceKsiega%1").arg(month));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnKsiega = new QFrame(this);
    pnKsiega->setObjectName(QStringLiteral("pnKsiega"));
    auto* ledger = new QHBoxLayout(pnKsiega);
    ledger->setContentsMargins(0, 0, 0, 0);
    ledger->setSpacing(2);
    lbMiesiac = miesiaceLabel(pnKsiega, ledger, "lbMiesiac", month);
    neKol7 = miesiaceEdit(pnKsiega, ledger, QStringLiteral("neKol7"));
    neKol8 = miesiaceEdit(pnKsiega, ledger, QStringLiteral("neKol8"));
    neKol9 = miesiaceEdit(pnKsiega, ledger, QStringLiteral("neKol9"));
    neKol10 = miesiaceEdit(pnKsiega, ledger, QStringLiteral("neKol10"));
    neKol11 = miesiaceEdit(pnKsiega, ledger, QStringLiteral("neKol11"));
    neKol12 = miesiaceEdit(pnKsiega, ledger, QStringLiteral("neKol12"));
    neKol13 = miesiaceEdit(pnKsiega, ledger, QStringLiteral("neKol13"));
    neKol14 = miesiaceEdit(pnKsiega, ledger, QStringLiteral("neKol14"));
    ledger->addStretch();
    for (TPBNumEdit* sum : {neKol9, neKol14}) {
        sum->setReadOnly(true);
        sum->setFocusPolicy(Qt::NoFocus);
    }
    layout->addWidget(pnKsiega);

    pnRyczalt = new QFrame(this);
    pnRyczalt->setObjectName(QStringLiteral("pnRyczalt"));
    auto* flat = new QHBoxLayout(pnRyczalt);
    flat->setContentsMargins(0, 0, 0, 0);
    flat->setSpacing(2);
    Label1 = miesiaceLabel(pnRyczalt, flat, "Label1", month);
    for (int i = 0; i < 9; ++i)
        neStawka[std::size_t(i)] = miesiaceEdit(pnRyczalt, flat, QStringLiteral("neStawka%1").arg(i + 1));
    flat->addStretch();
    layout->addWidget(pnRyczalt);

    for (TPBNumEdit* edit : {neKol7, neKol8})
        connect(edit, &TPBNumEdit::ValueChanged, this, [this] { CalcSumaSprzedazy(); });
    for (TPBNumEdit* edit : {neKol10, neKol11, neKol12, neKol13})
        connect(edit, &TPBNumEdit::ValueChanged, this, [this] { CalcSumaWydatkow(); });
    PokazRodzaj(1);
}

void TfrMiesiaceKsiega::PokazRodzaj(int kind)
{
    pnKsiega->setVisible(kind == 1 || kind == 2);
    pnRyczalt->setVisible(kind == 3);
    for (TPBNumEdit* edit : {neKol9, neKol10, neKol11, neKol12, neKol13, neKol14})
        edit->setVisible(kind == 1);
}

void TfrMiesiaceKsiega::UstawEdycje(bool enabled)
{
    lbMiesiac->setEnabled(enabled);
    for (TPBNumEdit* edit : {neKol7, neKol8, neKol10, neKol11, neKol12, neKol13})
        edit->setEnabled(enabled);
    for (TPBNumEdit* edit : neStawka)
        edit->setEnabled(enabled);
    setEnabled(enabled);
}

void TfrMiesiaceKsiega::CalcSumaSprzedazy()
{
    neKol9->SetValue(neKol7->Value() + neKol8->Value());
}

void TfrMiesiaceKsiega::CalcSumaWydatkow()
{
    // Columns 10 and 11 are the purchases, not the expenses summed in column 14.
    neKol14->SetValue(neKol12->Value() + neKol13->Value());
}

void TfrMiesiaceKsiega::Wczytaj(TADOConnection& connection, int year, int kind, int companyId)
{
    const QDate first(year, m_month, 1);
    const TMiesiaceWiersze rows = miesiaceRows(connection, companyId, first, first.addMonths(1).addDays(-1), kind);
    wstaw(kind, rows.value(miesiaceKey(m_month, 1)), rows.value(miesiaceKey(m_month, 2)));
}

void TfrMiesiaceKsiega::WczytajRok(TADOConnection& connection, int year, int kind, int companyId,
                                   const QList<TfrMiesiaceKsiega*>& months)
{
    const TMiesiaceWiersze rows = miesiaceRows(connection, companyId, QDate(year, 1, 1), QDate(year, 12, 31), kind);
    for (TfrMiesiaceKsiega* month : months)
        month->wstaw(kind, rows.value(miesiaceKey(month->m_month, 1)), rows.value(miesiaceKey(month->m_month, 2)));
}

void TfrMiesiaceKsiega::wstaw(int kind, const QList<double>& revenue, const QList<double>& expenses)
{
    const auto put = [](const QList<TPBNumEdit*>& edits, const QList<double>& values, int from) {
        for (int i = 0; i < edits.size(); ++i)
            edits[i]->SetValue(values.value(from + i));
    };
    switch (kind) {
    case 1:
        put({neKol7, neKol8}, revenue, 0);
        put({neKol10, neKol11, neKol12, neKol13}, expenses, 0);
        break;
    case 2:
        put({neKol7}, revenue, 0);
        put({neKol8}, expenses, 1);
        break;
    case 3:
        put(QList<TPBNumEdit*>(neStawka.begin(), neStawka.end()), revenue, 0);
        break;
    default:
        break;
    }
    CalcSumaSprzedazy();
    CalcSumaWydatkow();
}

void TfrMiesiaceKsiega::Zapisz(TADOConnection& connection, int year, int /*kind*/, int companyId)
{
    // The kind stored for the year decides, whatever the form shows.
    const int kind = Dormos::IdRodzajuWRoku(connection, companyId, year);
    const auto values = [](const QList<TPBNumEdit*>& edits) {
        QVariantList list;
        for (TPBNumEdit* edit : edits)
            list << edit->Value();
        return list;
    };
    const auto flag = [this](const QVariantList& group) {
        if (!isEnabled())
            return 1;
        for (const QVariant& v : group)
            if (v.toDouble() != 0.0)
                return 0;
        return 1;
    };
    const QVariantList head{companyId, year, m_month};
    switch (kind) {
    case 1: {
        const QVariantList revenue = values({neKol7, neKol8});
        const QVariantList expenses = values({neKol10, neKol11, neKol12, neKol13});
        connection.ExecProc(QStringLiteral("KP_X_PRZENIESIENIE"),
                            head + QVariantList{1} + revenue + QVariantList{0.0, 0.0, flag(revenue)});
        connection.ExecProc(QStringLiteral("KP_X_PRZENIESIENIE"),
                            head + QVariantList{2} + expenses + QVariantList{flag(expenses)});
        break;
    }
    case 2: {
        const QVariantList revenue = values({neKol7});
        const QVariantList costs = values({neKol8});
        connection.ExecProc(QStringLiteral("KP_N_PRZENIESIENIE"), head + QVariantList{1} + revenue + QVariantList{flag(revenue)});
        connection.ExecProc(QStringLiteral("KP_N_PRZENIESIENIE"), head + QVariantList{2} + costs + QVariantList{flag(costs)});
        break;
    }
    case 3: {
        const QVariantList rates = values(QList<TPBNumEdit*>(neStawka.begin(), neStawka.end()));
        connection.ExecProc(QStringLiteral("KP_R_PRZENIESIENIE"), head + rates + QVariantList{flag(rates)});
        break;
    }
    default:
        break;
    }
}

#include "moc_MiesiaceKsiega.cpp"
