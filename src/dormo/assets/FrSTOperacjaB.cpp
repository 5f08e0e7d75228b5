#include "dormo/assets/FrSTOperacjaB.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "dormo/assets/AssetFunctions.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace {

// The kind column's declared number.
constexpr int kKindColumn = 1;

} // namespace

TFrSTOperacjaB::TFrSTOperacjaB(QWidget* owner)
    : TFrBrowser(owner)
{
    setObjectName(QStringLiteral("FrSTOperacjaB"));
    Kind = AssetKinds::Operacja;
    BrowseDataSet->SqlSource = QString::fromLatin1(ListSource);
    BrowseDataSet->SqlOrder = QStringLiteral("data_operacji");
    BrowseDataSet->SqlMainID = QStringLiteral("id");
    // Nothing until the owner names the asset: never the operations of every asset.
    BrowseDataSet->SqlMainFilter = QStringLiteral("id_srodka = :srodek");
    BrowseDataSet->SetParam(QStringLiteral("srodek"), 0);
    using dormo::db::ColumnKind;
    DBGrid->AddCol(QStringLiteral("data_operacji"), QStringLiteral("Data"), 90, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("rodzaj"), QStringLiteral("Rodzaj"), 150, ColumnKind::Integer);
    const std::pair<const char*, const char*> amounts[] = {{"wartosc_operacji", "Wartosc operacji"},
                                                           {"wartosc_umorzenia", "Wartosc umorzenia"},
                                                           {"saldo", "Saldo"},
                                                           {"wartosc_poczatkowa", "Wartosc początkowa"}};
    for (const auto& [field, title] : amounts) {
        DBGrid->AddCol(QLatin1String(field), QString::fromUtf8(title), 100, ColumnKind::Number);
        DBGrid->SetColumnFormat(QLatin1String(field), QStringLiteral("#,##0.00"));
    }
    DBGrid->AddCol(QStringLiteral("nr_dowodu"), QStringLiteral("Nr dowodu"), 80);
    DBGrid->AddCol(QStringLiteral("opis"), QStringLiteral("Opis"), 150);
    DBGrid->AddCol(QStringLiteral("KWOTA_DW"), QStringLiteral("Kwota DW"), 100, ColumnKind::Number);
    DBGrid->SetColumnFormat(QStringLiteral("KWOTA_DW"), QStringLiteral("#,##0.00"));
    DBGrid->OnDrawCell = [this](TWFDBGrid&, int column, QString& text, const QRect& rect, QPainter& canvas) {
        DBGridDrawCell(column, text, rect, canvas);
    };

    auto* panel = static_cast<QGridLayout*>(PanelDn->layout());
    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, PanelDn);
        b->setObjectName(QLatin1String(name));
        b->setFocusPolicy(Qt::ClickFocus);
        return b;
    };
    BPlan = button("BPlan", QStringLiteral("No&wy plan amortyzacyjny"));
    LPlan = new QLabel(QStringLiteral("Ctrl+V"), PanelDn);
    LPlan->setAlignment(Qt::AlignCenter);
    WFButton1 = button("WFButton1", QStringLiteral("Drukuj"));
    LDrukuj = new QLabel(QStringLiteral("Ctrl+D"), PanelDn);
    LDrukuj->setAlignment(Qt::AlignCenter);
    panel->addWidget(LPlan, 0, 5);
    panel->addWidget(BPlan, 1, 5);
    panel->addWidget(LDrukuj, 0, 6);
    panel->addWidget(WFButton1, 1, 6);
}

void TFrSTOperacjaB::ShowAsset(int asset)
{
    BrowseDataSet->SetParam(QStringLiteral("srodek"), asset);
    Refresh();
}

void TFrSTOperacjaB::ShowPlanOnly(bool on)
{
    BrowseDataSet->SqlMainFilter = on ? QStringLiteral("id_srodka = :srodek and rodzaj in (6, 4, 3)")
                                      : QStringLiteral("id_srodka = :srodek");
    Refresh();
}

QColor TFrSTOperacjaB::KindColour(int kind)
{
    switch (kind) {
    case 4:
        return QColor(0, 128, 128);
    case 6:
        return QColor(128, 128, 128);
    default:
        return {};
    }
}

void TFrSTOperacjaB::DBGridDrawCell(int column, QString& text, const QRect& rect, QPainter& canvas)
{
    if (column != kKindColumn) return;
    const int kind = text.trimmed().toInt();
    text = STOperationKindName(kind);
    const QColor colour = KindColour(kind);
    if (!colour.isValid() || text.isEmpty()) return;
    canvas.save();
    canvas.setPen(colour);
    canvas.drawText(rect.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    canvas.restore();
    text.clear();
}

#include "moc_FrSTOperacjaB.cpp"
