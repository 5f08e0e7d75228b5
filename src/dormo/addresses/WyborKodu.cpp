#include "dormo/addresses/WyborKodu.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "platform/db/ADOConnection.h"

namespace {

// The text before the first blank ("" when there is none).
QString wyborKoduFirstWord(const QString& text)
{
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? QString() : text.left(blank);
}

dormo::db::Recordset wyborKoduQuery(const QString& sql, const QVariantMap& params = {})
{
    return DataM->BrowseConnection->Query(sql, params);
}

} // namespace

TFWyborKodu::TFWyborKodu(QWidget* owner)
    : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FWyborKodu"));
    setWindowTitle(QStringLiteral("Kody urzędów skarbowych"));
    auto* layout = new QVBoxLayout(Client);
    pnWyszukiwanie = new QFrame(Client);
    pnWyszukiwanie->setObjectName(QStringLiteral("pnWyszukiwanie"));
    auto* search = new QVBoxLayout(pnWyszukiwanie);
    search->setContentsMargins(0, 0, 0, 0);
    search->addWidget(new QLabel(QStringLiteral("Wpisz fragment opisu lub kodu , żeby wyszukać : "), pnWyszukiwanie));
    mSQLWhere = new QPlainTextEdit(pnWyszukiwanie);
    mSQLWhere->setObjectName(QStringLiteral("mSQLWhere"));
    mSQLWhere->setFixedHeight(50);
    mSQLWhere->installEventFilter(this);
    search->addWidget(mSQLWhere);
    pnWyszukiwanie->hide();
    layout->addWidget(pnWyszukiwanie);
    pnOpis = new QFrame(Client);
    pnOpis->setObjectName(QStringLiteral("pnOpis"));
    auto* description = new QVBoxLayout(pnOpis);
    description->setContentsMargins(0, 0, 0, 0);
    stOpis = new QPlainTextEdit(pnOpis);
    stOpis->setObjectName(QStringLiteral("stOpis"));
    stOpis->setReadOnly(true);
    stOpis->setFixedHeight(90);
    description->addWidget(stOpis);
    pnOpis->hide();
    layout->addWidget(pnOpis);
    ftvUrzedy = new QTreeWidget(Client);
    ftvUrzedy->setObjectName(QStringLiteral("ftvUrzedy"));
    ftvUrzedy->setHeaderLabels({QStringLiteral("Opis"), QStringLiteral("Kod")});
    ftvUrzedy->setColumnWidth(0, 407);
    ftvUrzedy->setColumnWidth(1, 96);
    ftvUrzedy->installEventFilter(this);
    layout->addWidget(ftvUrzedy);
    resize(560, 480);
    BOK->setText(QStringLiteral("Wybierz"));
    BOK->setEnabled(false);
    tmSQL = new QTimer(this);
    tmSQL->setObjectName(QStringLiteral("tmSQL"));
    tmSQL->setInterval(1000);
    tmSQL->setSingleShot(true);
    connect(tmSQL, &QTimer::timeout, this, [this] { tmSQLTimer(); });
    connect(ftvUrzedy, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node, QTreeWidgetItem*) { ftvUrzedyChange(node); });
    connect(ftvUrzedy, &QTreeWidget::itemDoubleClicked, this, [this] {
        // A double click chooses the node; the button closes the dialog.
        if (QTreeWidgetItem* node = ftvUrzedy->currentItem()) {
            SelectedCode = node->text(1);
            SelectedText = node->text(0);
            SelectedIsEU = node->data(2, Qt::UserRole).toBool();
        }
    });
}

bool TFWyborKodu::Wybierz(QWidget* owner, int kind, QString& code, QString& text)
{
    TFWyborKodu picker(owner);
    picker.ListKind = kind;
    if (picker.ShowModal() != mrOk)
        return false;
    code = picker.SelectedCode;
    text = picker.SelectedText;
    return true;
}

void TFWyborKodu::FillFromDataSet(dormo::db::Cursor& rows, const QString& caption, const QString& description,
                                  const QString& title0, const QString& title1)
{
    setWindowTitle(caption);
    if (!description.isEmpty()) {
        stOpis->setPlainText(description);
        pnOpis->show();
    }
    ftvUrzedy->setHeaderLabels({title0.isEmpty() ? rows.ColumnNames().value(0) : title0,
                                title1.isEmpty() ? rows.ColumnNames().value(1) : title1});
    for (; !rows.AtEnd(); rows.Next())
        addNode(nullptr, rows.Value(0).toString(), rows.Value(1).toString());
}

void TFWyborKodu::showEvent(QShowEvent* event)
{
    if (ListKind != 0 && CurrentKind == 0)
        LoadList(ListKind);
    pnWyszukiwanie->setVisible(CurrentKind == PkdCodes);
    TFFormatka::showEvent(event);
}

void TFWyborKodu::LoadList(int kind)
{
    CurrentKind = kind;
    TWaitCursor wait;
    ftvUrzedy->clear();
    SelectedCode.clear();
    BOK->setEnabled(false);
    switch (kind) {
    case TaxOffices:
        loadTaxOffices();
        break;
    case ZusBranches:
        loadZusBranches();
        break;
    case Countries:
        loadCountries();
        break;
    case RegistrationBodies:
        loadGrouped(QStringLiteral("select NazwaOrganuRejestrowego, ID from KP_ORGANY_REJESTROWE order by "
                                   "NazwaOrganuRejestrowego"),
                    QStringLiteral("Lista organów rejestrowych wg rozporz. MF"), false);
        break;
    case Registers:
        loadGrouped(QStringLiteral("select NazwaRejestru, ID from KP_REJESTRY_DZIALALNOSCI order by NazwaRejestru"),
                    QStringLiteral("Lista rejestrow wg rozporz. MF"), true);
        break;
    case PkdCodes:
        loadPkd();
        break;
    case SpecialAgriculturalSections:
        loadCodeList(QStringLiteral("select OpisDzialuSpecjalnego, OpisDzialuSpecjalnego, trim(KodDzialuSpecjalnego) "
                                    "from KP_DSPR order by OpisDzialuSpecjalnego"),
                     {}, QStringLiteral("Lista kodów działów specjalnych prod. roln."));
        break;
    case PublicBenefitOrganisations:
        loadCodeList(QStringLiteral("select MIEJSCOWOSC, NAZWA, KRS from KP_OPP where ROK = :rok order by MIEJSCOWOSC, "
                                    "NAZWA"),
                     {{QStringLiteral("rok"), MiesiacAktualny.Rok}},
                     QStringLiteral("Lista organizacji pożytku publicznego"));
        break;
    case CompanyRegisterTypes:
    case PartnerRegisterTypes:
        loadRegisterTypes(kind);
        break;
    default:
        break;
    }
    pnWyszukiwanie->setVisible(kind == PkdCodes);
}

QTreeWidgetItem* TFWyborKodu::addNode(QTreeWidgetItem* parent, const QString& text, const QString& code)
{
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(ftvUrzedy);
    node->setText(0, text);
    node->setText(1, code);
    return node;
}

void TFWyborKodu::loadTaxOffices()
{
    setWindowTitle(QStringLiteral("Lista urzędów skarbowych"));
    QString city;
    QTreeWidgetItem* group = nullptr;
    for (auto rows = wyborKoduQuery(QStringLiteral("select Miasto, NazwaUS, ID from KODY_US order by Miasto, NazwaUS"));
         !rows->AtEnd(); rows->Next()) {
        const QString rowCity = rows->Value(0).toString();
        if (!group || rowCity != city) {
            city = rowCity;
            group = addNode(nullptr, city, QString());
        }
        addNode(group, rows->Value(1).toString(), rows->Value(2).toString());
    }
}

void TFWyborKodu::loadZusBranches()
{
    setWindowTitle(QStringLiteral("Lista oddziałów ZUS"));
    QTreeWidgetItem* branch = nullptr;
    for (auto rows = wyborKoduQuery(QStringLiteral("select NazwaZUS, KodZUS from KODY_ZUS order by KodZUS"));
         !rows->AtEnd(); rows->Next()) {
        const QString code = rows->Value(1).toString();
        if (code.mid(2, 4) == QStringLiteral("0000"))
            branch = addNode(nullptr, rows->Value(0).toString(), code);
        else
            addNode(branch, rows->Value(0).toString(), code);
    }
}

void TFWyborKodu::loadCountries()
{
    setWindowTitle(QStringLiteral("Lista krajów wraz z kodami wg rozporz. MF"));
    ftvUrzedy->setHeaderLabels({QStringLiteral("Nazwa kraju"), QStringLiteral("Kod kraju"), QStringLiteral("Kraj UE")});
    QString letter;
    QTreeWidgetItem* group = nullptr;
    bool any = false;
    for (auto rows = wyborKoduQuery(QStringLiteral(
             "select NAZWA, SYM_KRAJU, KRAJUE from KP_KRAJE where not exists (select 1 from KRAJE where "
             "KRAJE.SYM_KRAJU = KP_KRAJE.SYM_KRAJU) order by NAZWA"));
         !rows->AtEnd(); rows->Next()) {
        any = true;
        const QString name = rows->Value(0).toString();
        if (!group || name.left(1) != letter) {
            letter = name.left(1);
            group = addNode(nullptr, letter, QString());
        }
        QTreeWidgetItem* node = addNode(group, name, rows->Value(1).toString());
        const bool eu = rows->Value(2).toInt() != 0;
        node->setData(2, Qt::UserRole, eu);
        node->setText(2, eu ? QStringLiteral("Tak") : QString());
    }
    if (!any)
        SetModalResult(mrCancel);
}

void TFWyborKodu::loadGrouped(const QString& sql, const QString& caption, bool ellipsis)
{
    setWindowTitle(caption);
    QString current;
    QTreeWidgetItem* group = nullptr;
    for (auto rows = wyborKoduQuery(sql); !rows->AtEnd(); rows->Next()) {
        const QString name = rows->Value(0).toString();
        QString word = wyborKoduFirstWord(name);
        if (ellipsis)
            word += QStringLiteral("...");
        if (word != current) {
            current = word;
            group = addNode(nullptr, word, QString());
        }
        addNode(group, name, rows->Value(1).toString());
    }
}

void TFWyborKodu::loadPkd()
{
    setWindowTitle(QStringLiteral("Lista kodów PKD"));
    QString condition;
    QVariantMap params;
    if (!mSQLWhere->toPlainText().isEmpty()) {
        // Every line (an empty one too) is one alternative, bound as a pattern.
        condition = QStringLiteral(" where 1=0");
        const QStringList lines = mSQLWhere->toPlainText().split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            const QString name = QStringLiteral("s%1").arg(i);
            condition += QStringLiteral(" or OpisPKD || ' ' || ID like :") + name;
            params.insert(name, QVariant(QStringLiteral("%") + lines[i] + QStringLiteral("%")));
        }
    }
    QString current;
    QTreeWidgetItem* group = nullptr;
    ftvUrzedy->setUpdatesEnabled(false);
    for (auto rows = wyborKoduQuery(QStringLiteral("select OpisPKD, ID from KP_PKD_KODY") + condition +
                                        QStringLiteral(" order by OpisPKD, WERSJA"),
                                    params);
         !rows->AtEnd(); rows->Next()) {
        const QString text = rows->Value(0).toString();
        const QString word = wyborKoduFirstWord(text);
        if (!group || word != current) {
            current = word;
            group = addNode(nullptr, word + QStringLiteral("..."), QString());
        }
        addNode(group, text, rows->Value(1).toString());
    }
    ftvUrzedy->expandAll();
    ftvUrzedy->setUpdatesEnabled(true);
}

void TFWyborKodu::loadCodeList(const QString& sql, const QVariantMap& params, const QString& caption)
{
    setWindowTitle(caption);
    QString current;
    QTreeWidgetItem* group = nullptr;
    for (auto rows = wyborKoduQuery(sql, params); !rows->AtEnd(); rows->Next()) {
        const QString word = wyborKoduFirstWord(rows->Value(0).toString());
        if (!group || word != current) {
            current = word;
            group = addNode(nullptr, word + QStringLiteral("..."), QString());
        }
        addNode(group, rows->Value(1).toString(), rows->Value(2).toString());
    }
}

void TFWyborKodu::loadRegisterTypes(int kind)
{
    const QString select = QStringLiteral(
        "select TD.nazwa, T.Opis, T.ID, T.Akronim, T.UdzialowiecProgramFirma from KP_D_EWIDENCJA_TYPY T left outer join "
        "KP_D_EWIDENCJA_POWIAZANIA P on T.ID = P.IDTypuEwidencji left outer join KP_TYP_DEKLARACJI TD on TD.typ = "
        "P.IDTypuDeklaracji ");
    QString sql;
    QVariantMap params;
    if (kind == CompanyRegisterTypes) {
        // Only the types valid over the whole window: an open start counts as 1899-12-30, an open
        // end as 2099-12-30.
        setWindowTitle(QStringLiteral("Lista pól deklaracji"));
        sql = select + QStringLiteral("where UdzialowiecProgramFirma = 1 and coalesce(T.DataOd, '1899-12-30') <= :od and "
                                      "coalesce(T.DataDo, '2099-12-30') >= :do_dnia order by TD.nazwa, T.Opis");
        params = {{QStringLiteral("od"), ValidFrom.toString(Qt::ISODate)},
                  {QStringLiteral("do_dnia"), ValidTo.toString(Qt::ISODate)}};
    } else {
        // "(M)" sorts as "(Z)".
        sql = select + QStringLiteral("where UdzialowiecProgramFirma = -1 order by replace(T.Opis, '(M)', '(Z)'), T.Opis, TD.nazwa");
    }
    QString current;
    QTreeWidgetItem* group = nullptr;
    for (auto rows = wyborKoduQuery(sql, params); !rows->AtEnd(); rows->Next()) {
        const QString declaration = rows->Value(0).toString();
        if (!group || declaration != current) {
            current = declaration;
            group = addNode(nullptr, declaration + QStringLiteral("..."), QString());
        }
        addNode(group, rows->Value(1).toString(), rows->Value(2).toString());
    }
    ftvUrzedy->setColumnWidth(0, 600);
    ftvUrzedy->setColumnHidden(1, true);
    if (kind == CompanyRegisterTypes && ftvUrzedy->topLevelItemCount() > 0)
        ftvUrzedy->topLevelItem(0)->setExpanded(true);
}

void TFWyborKodu::tmSQLTimer()
{
    tmSQL->stop();
    QPalette grey = ftvUrzedy->palette();
    grey.setColor(QPalette::Text, palette().color(QPalette::Disabled, QPalette::Text));
    ftvUrzedy->setPalette(grey);
    LoadList(PkdCodes);
    ftvUrzedy->setPalette(palette());
}

void TFWyborKodu::ftvUrzedyChange(QTreeWidgetItem* node)
{
    if (!node)
        return;
    SelectedCode = node->text(1);
    BOK->setEnabled(!SelectedCode.isEmpty());
}

void TFWyborKodu::BOKClick()
{
    QTreeWidgetItem* node = ftvUrzedy->currentItem();
    if (!node || node->text(1).isEmpty()) {
        SetModalResult(mrNone);
        return;
    }
    SelectedCode = node->text(1);
    SelectedText = node->text(0);
    SelectedIsEU = node->data(2, Qt::UserRole).toBool();
}

bool TFWyborKodu::FormKeyDown(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !SelectedCode.isEmpty()) {
        BOK->click();
        return true;
    }
    return TFFormatka::FormKeyDown(event);
}

bool TFWyborKodu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mSQLWhere && event->type() == QEvent::KeyPress && !tmSQL->isActive())
        tmSQL->start();
    return TFFormatka::eventFilter(watched, event);
}

#include "moc_WyborKodu.cpp"
