#include "dormo/finance/Szablony.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/finance/Szablon.h"
#include "dormo/framework/EditFormRunner.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/tools/AlgoTools.h"

namespace {

// The pairs of KP_DANE_FIRMY: each prefix followed by "_SZABLON" and "_AUTO".
const char* const kPrefixes[] = {"UZ", "LP", "RE", "ZE", "AM", "SK", "SP", "WK", "ZF",
                                 "PF", "NK", "KK", "KR", "RD", "RU", "SV", "PP"};

struct FixedKind
{
    int kind;
    const char* caption;
    bool payroll; // in the group " Płace ", else in "Inne"
    const char* defaultTemplate;
};
const FixedKind kFixedKinds[] = {
    {-1, "Listy płac", true, "LP #/$$$$"},
    {-2, "Umowy zlecenie/o dzieło", true, "#/$$$$"},
    {-7, "Zestawienia sprzedaży", false, "ZF #/$$$$"},
    {-8, "Pozycje zestawienia sprzedaży", false, "PF #/$$$$"},
    {-9, "Noty korygujące", false, "NK #/$$$$"},
    {-10, "Weryfikacje NIP", false, "SV #/$$$$"},
};

const FixedKind* fixedKind(int kind)
{
    for (const FixedKind& fixed : kFixedKinds)
        if (fixed.kind == kind) return &fixed;
    return nullptr;
}

QString settingsStatement(bool insert)
{
    QStringList columns;
    QStringList values;
    QStringList sets;
    for (const char* prefix : kPrefixes) {
        for (const char* suffix : {"_SZABLON", "_AUTO"}) {
            const QString column = QString::fromLatin1(prefix) + QString::fromLatin1(suffix);
            columns << column;
            values << u':' + column;
            sets << column + QStringLiteral(" = :") + column;
        }
    }
    if (insert)
        return QStringLiteral("insert into KP_DANE_FIRMY (ID, ") + columns.join(QStringLiteral(", ")) +
               QStringLiteral(") values (:ID, ") + values.join(QStringLiteral(", ")) + u')';
    return QStringLiteral("update KP_DANE_FIRMY set ") + sets.join(QStringLiteral(", ")) +
           QStringLiteral(" where ID = :ID");
}

const QString kManual = QStringLiteral("Numeracja ręczna");
const QString kUnsetSource = QStringLiteral("Numeracja Ręczna");

} // namespace

const QString& TFSzablony::InsertSql()
{
    // Made when the window is first opened, not at the program's start.
    static const QString sql = settingsStatement(true);
    return sql;
}

const QString& TFSzablony::UpdateSql()
{
    static const QString sql = settingsStatement(false);
    return sql;
}

TFSzablony::TFSzablony(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FSzablony"));
    setWindowTitle(QStringLiteral("Szablony numeracji dokumentów"));
    auto* layout = new QVBoxLayout(Client);
    gbPlace = new QGroupBox(QStringLiteral(" Płace "), Client);
    gbPlace->setObjectName(QStringLiteral("gbPlace"));
    gbInne = new QGroupBox(QStringLiteral("Inne"), Client);
    gbInne->setObjectName(QStringLiteral("gbInne"));
    auto* payroll = new QVBoxLayout(gbPlace);
    auto* other = new QVBoxLayout(gbInne);
    for (QVBoxLayout* rows : {payroll, other})
        rows->setSpacing(2);
    for (const FixedKind& fixed : kFixedKinds)
        addRow(fixed.payroll ? gbPlace : gbInne, fixed.payroll ? payroll : other, fixed.kind,
               QString::fromUtf8(fixed.caption));
    layout->addWidget(gbPlace);
    layout->addWidget(gbInne);

    gbDowodyWewnetrzne = new QGroupBox(QStringLiteral(" Dowody wewnętrzne "), Client);
    gbDowodyWewnetrzne->setObjectName(QStringLiteral("gbDowodyWewnetrzne"));
    sbDowodyWewnetrzne = new QScrollArea(gbDowodyWewnetrzne);
    sbDowodyWewnetrzne->setObjectName(QStringLiteral("sbDowodyWewnetrzne"));
    sbDowodyWewnetrzne->setWidgetResizable(true);
    auto* sources = new QWidget(sbDowodyWewnetrzne);
    m_sourceLayout = new QVBoxLayout(sources);
    m_sourceLayout->setSpacing(2);
    m_sourceLayout->addStretch();
    sbDowodyWewnetrzne->setWidget(sources);
    (new QVBoxLayout(gbDowodyWewnetrzne))->addWidget(sbDowodyWewnetrzne);
    layout->addWidget(gbDowodyWewnetrzne, 1);

    InsertCommand->SetCommandText(InsertSql());
    UpdateCommand->SetCommandText(UpdateSql());
    ExecuteOnSave = true;
    BDokumentyPowiazane->hide();
    resize(760, 620);
}

TFSzablony::Row& TFSzablony::addRow(QWidget* parent, QVBoxLayout* layout, int kind, const QString& caption)
{
    Row row;
    row.Kind = kind;
    row.Caption = caption;
    auto* band = new QWidget(parent);
    band->setObjectName(QStringLiteral("pnSzablon") + QString::number(kind));
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, Qt::white);
    band->setPalette(palette);
    auto* line = new QHBoxLayout(band);
    line->setContentsMargins(6, 1, 6, 1);
    row.LCaption = new QLabel(caption, band);
    row.LCaption->setObjectName(QStringLiteral("LNazwa") + QString::number(kind));
    row.LCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row.LCaption->setFixedWidth(210);
    row.LSzablon = new QLabel(kManual, band);
    row.LSzablon->setObjectName(QStringLiteral("LSzablon") + QString::number(kind));
    row.BKonfiguruj = new QPushButton(QStringLiteral("Konfiguruj"), band);
    row.BKonfiguruj->setObjectName(QStringLiteral("BKonfiguruj") + QString::number(kind));
    line->addWidget(row.LCaption);
    line->addWidget(row.LSzablon, 1);
    line->addWidget(row.BKonfiguruj);
    // Source rows go above the stretch that keeps them at the top of their box.
    if (layout == m_sourceLayout)
        layout->insertWidget(layout->count() - 1, band);
    else
        layout->addWidget(band);
    connect(row.BKonfiguruj, &QPushButton::clicked, this, [this, kind] { RunHandler([this, kind] { BKonfigurujClick(kind); }); });
    m_rows.append(row);
    return m_rows.last();
}

TFSzablony::Row* TFSzablony::RowOf(int kind)
{
    for (Row& row : m_rows)
        if (row.Kind == kind) return &row;
    return nullptr;
}

QString TFSzablony::DefaultTemplate(int sourceType)
{
    switch (sourceType) {
    case 1: return QStringLiteral("DW #/$$$$");
    case 2: return QStringLiteral("ZR #/$$$$");
    case 3: return QStringLiteral("ST #/$$$$");
    case 4: return QStringLiteral("ZUS/P/#/$$$$");
    case 5: return QStringLiteral("SP #/$$$$");
    case 6: return QStringLiteral("WK #/$$$$");
    case 10: return QStringLiteral("KK #/$$$$");
    case 11: return QStringLiteral("KR #/$$$$");
    case 14: return QStringLiteral("PP #/$$$$");
    default: return {};
    }
}

QString TFSzablony::PrefixOf(const Row& row)
{
    if (row.Kind < 0) return TAlgoTools::GetPred(row.Kind);
    return row.OwnSource ? QString() : TAlgoTools::GetPred(row.SourceType);
}

void TFSzablony::showRow(Row& row)
{
    row.LSzablon->setText(row.Auto ? QStringLiteral("Szablon : ") + row.Template : row.Unset ? kUnsetSource : kManual);
}

void TFSzablony::PrepareForm(bool /*prepare*/)
{
    LName->setText(QStringLiteral("Konfiguruj szablony dla automatycznej numeracji dokumentów"));
    const int company = TAktualnaFirma::ID;
    // 1. The sources the company sees, after the fixed kinds.
    dormo::db::Recordset sources = Connection()->Query(
        QStringLiteral("select ID, NAZWA, SZABLON, AUTO, ID_FIRMY, TYP from KP_ZRODLO_DW "
                       "where ID_FIRMY = 0 or ID_FIRMY = :firma order by ID"),
        {{QStringLiteral("firma"), company}});
    while (sources && !sources->AtEnd()) {
        Row& row = addRow(m_sourceLayout->parentWidget(), m_sourceLayout, sources->Value(0).toInt(),
                          sources->Value(1).toString());
        row.SourceType = sources->Value(5).toInt();
        row.OwnSource = sources->Value(4).toInt() != 0;
        row.Unset = !row.OwnSource;
        if (row.OwnSource) {
            row.Template = sources->Value(2).toString();
            row.Auto = sources->Value(3).toInt() != 0;
        }
        sources->Next();
    }
    if (Mode == 1) {
        // 2. No settings yet: each kind starts by hand with its default template.
        for (Row& row : m_rows) {
            const QString defaultTemplate =
                row.Kind < 0 ? QString::fromUtf8(fixedKind(row.Kind)->defaultTemplate) : DefaultTemplate(row.SourceType);
            if (row.Kind < 0 || (!row.OwnSource && !defaultTemplate.isEmpty())) {
                row.Template = defaultTemplate;
                row.Auto = false;
                row.Unset = false;
            }
        }
    } else if (RowData) {
        // 3. The company's settings row, locked by the transaction this window runs in.
        SetObjectID(company);
        for (const char* prefix : kPrefixes) {
            for (const char* suffix : {"_SZABLON", "_AUTO"}) {
                const QString column = QString::fromLatin1(prefix) + QString::fromLatin1(suffix);
                if (TField* field = RowData->FindField(column))
                    m_stored.insert(column, field->Value());
            }
        }
        for (Row& row : m_rows) {
            const QString prefix = PrefixOf(row);
            if (prefix.isEmpty()) continue;
            row.Unset = false;
            const QVariant stored = m_stored.value(prefix + QStringLiteral("_SZABLON"));
            // A pair never set (a settings row made by another window) offers the default.
            row.Template = !stored.isNull() ? stored.toString()
                           : row.Kind < 0   ? QString::fromUtf8(fixedKind(row.Kind)->defaultTemplate)
                                            : DefaultTemplate(row.SourceType);
            row.Auto = m_stored.value(prefix + QStringLiteral("_AUTO")).toInt() != 0;
        }
    }
    for (Row& row : m_rows)
        showRow(row);
}

void TFSzablony::BKonfigurujClick(int kind)
{
    Row* row = RowOf(kind);
    if (!row) return;
    TFSzablon editor(
        this, [this](int k, int year, int month) { return counter(k, year, month); },
        [this](int k, int year, int month, int number) { setCounter(k, year, month, number); });
    editor.LName->setText(kind < 0 ? row->Caption : QStringLiteral("Dowód wewnętrzny - ") + row->Caption);
    editor.CAutomatycznaNumeracja->setChecked(row->Auto);
    editor.EFormat->setText(row->Template);
    editor.Kind = kind;
    if (editor.ShowModal() != mrOk) return;
    row = RowOf(kind);
    row->Auto = editor.CAutomatycznaNumeracja->isChecked();
    row->Template = editor.EFormat->text();
    row->Unset = false;
    showRow(*row);
}

std::optional<int> TFSzablony::counter(int kind, int year, int month)
{
    for (const Counter& chosen : m_counters)
        if (chosen.Kind == kind && chosen.Year == year && chosen.Month == month) return chosen.Number;
    const QVariant stored = Connection()->Scalar(
        QStringLiteral("select NUMER from kp_numeracja where ID_FIRMY = :firma and ROK = :rok and MIESIAC = :miesiac "
                       "and TYP = :typ"),
        {{QStringLiteral("firma"), TAktualnaFirma::ID},
         {QStringLiteral("rok"), year},
         {QStringLiteral("miesiac"), month},
         {QStringLiteral("typ"), kind}});
    if (stored.isNull()) return std::nullopt;
    return stored.toInt();
}

void TFSzablony::writeCounter(int kind, int year, int month, int number)
{
    // One statement on the counter's unique key: a row another workstation added meanwhile is
    // set, never doubled.
    Connection()->Exec(QStringLiteral("insert into kp_numeracja (ROK, MIESIAC, NUMER, TYP, ID_FIRMY) values "
                                      "(:rok, :miesiac, :numer, :typ, :firma) on conflict (ID_FIRMY, TYP, ROK, MIESIAC) "
                                      "do update set NUMER = excluded.NUMER"),
                       {{QStringLiteral("rok"), year},
                        {QStringLiteral("miesiac"), month},
                        {QStringLiteral("numer"), number},
                        {QStringLiteral("typ"), kind},
                        {QStringLiteral("firma"), TAktualnaFirma::ID}});
}

void TFSzablony::setCounter(int kind, int year, int month, int number)
{
    if (Mode != 2) {
        writeCounter(kind, year, month, number);
        return;
    }
    for (Counter& chosen : m_counters) {
        if (chosen.Kind == kind && chosen.Year == year && chosen.Month == month) {
            chosen.Number = number;
            return;
        }
    }
    m_counters.append({kind, year, month, number});
}

void TFSzablony::ApplyChanges(TParameters* parameters)
{
    parameters->ParamByName(QStringLiteral("ID"))->Value = TAktualnaFirma::ID;
    // A pair no row of this window shows keeps what is stored.
    for (const char* prefix : kPrefixes) {
        const QString name = QString::fromLatin1(prefix);
        parameters->ParamByName(name + QStringLiteral("_SZABLON"))->Value =
            m_stored.value(name + QStringLiteral("_SZABLON"));
        parameters->ParamByName(name + QStringLiteral("_AUTO"))->Value =
            m_stored.value(name + QStringLiteral("_AUTO"), 0).toInt();
    }
    for (const Row& row : m_rows) {
        const QString prefix = PrefixOf(row);
        if (!prefix.isEmpty()) {
            parameters->ParamByName(prefix + QStringLiteral("_SZABLON"))->Value = row.Template;
            parameters->ParamByName(prefix + QStringLiteral("_AUTO"))->Value = row.Auto ? 1 : 0;
        } else if (row.Kind > 0) {
            // A company's own source keeps its settings in its own row, in this save.
            Connection()->Exec(QStringLiteral("update KP_ZRODLO_DW set SZABLON = :szablon, AUTO = :auto where ID = :id"),
                               {{QStringLiteral("szablon"), row.Template},
                                {QStringLiteral("auto"), row.Auto ? 1 : 0},
                                {QStringLiteral("id"), row.Kind}});
        }
    }
    // The counters chosen while the window was open, in the same save.
    for (const Counter& chosen : m_counters)
        writeCounter(chosen.Kind, chosen.Year, chosen.Month, chosen.Number);
    SetObjectID(TAktualnaFirma::ID);
}

namespace {
QPointer<TFSzablony> FSzablony;
} // namespace

void RegisterNumberingTemplates()
{
    RegisterEditorClass<TFSzablony>(QStringLiteral("TFSzablony"), FSzablony);
}

#include "moc_Szablony.cpp"
