#include "dormo/partners/DzieciB.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/db/TextMatch.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

TFDzieciB::TFDzieciB(QWidget* owner) : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FDzieciB"));
    setWindowTitle(QStringLiteral("Dzieci udziałowców"));
    LBig->setText(QStringLiteral("Dzieci"));
    BrowseDataSet->SqlSource = QStringLiteral("select ID, PESEL, NAZWISKO, IMIE, DataUrodzenia from KP_DZIECI");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlOrder = QStringLiteral("NAZWISKO,IMIE");
    SetKind(Kind);
    DBGrid->AddCol(QStringLiteral("PESEL"), QStringLiteral("PESEL"), 100);
    DBGrid->AddCol(QStringLiteral("NAZWISKO"), QStringLiteral("Nazwisko"), 200);
    DBGrid->AddCol(QStringLiteral("IMIE"), QStringLiteral("Imię"), 120);
    DBGrid->AddCol(QStringLiteral("DataUrodzenia"), QStringLiteral("Data urodzenia"), 90, dormo::db::ColumnKind::Date);
    ELocate->hide();
    WFShortcutLocate->hide();
    BInstynkt->show();
    BInstynkt->setToolTip(QStringLiteral("Podobieństwo nazwisk    <F8>"));
    // A new child's row is made as the add starts: the add runs in a transaction, so a cancel or
    // a stopped program leaves no row and no period behind.
    InTransaction = true;

    BInstynkt->disconnect(this);
    connect(BInstynkt, &QToolButton::clicked, this, [this] { RunHandler([this] { BInstynktClick(); }); });
    PrzejmijOperacje([this] { BDodajClick(); }, [this] { BPoprawClick(); }, [this] { BUsunClick(); });
}

QString TFDzieciB::InstynktSection() const
{
    return QStringLiteral("BROW_POS ") + objectName() + u' ' + QString::number(ListMode) + u' ' +
           QString::number(m_partner);
}

void TFDzieciB::BInstynktClick()
{
    if (BInstynkt->isChecked()) {
        // Surnames compared without their last letter, case and Polish letters alike on both
        // engines; the partner's surname is a bound value that matches itself.
        const QString surname = TAktualnyUdzialowiec::Nazwisko.trimmed();
        BrowseDataSet->SqlMainFilter = dormo::db::FoldedLike(
            QStringLiteral("substr(NAZWISKO, 1, case when length(NAZWISKO) > 0 then length(NAZWISKO) - 1 else 0 end)"),
            QStringLiteral(":podobne"));
        BrowseDataSet->SetParam(QStringLiteral("podobne"),
                                dormo::db::LikeLiteral(dormo::db::FoldCase(surname.left(std::max<qsizetype>(surname.size() - 1, 0)))));
    } else {
        BrowseDataSet->SqlMainFilter.clear();
        BrowseDataSet->RemoveParams(QStringLiteral("podobne"));
    }
    DBGrid->RefreshIt();
}

void TFDzieciB::BDodajClick()
{
    CheckAccess(QStringLiteral("KP.KartotOg.Dzieci.Dod"), true, 0);
    TFBrowser::BInsertClick();
}

void TFDzieciB::BPoprawClick()
{
    CheckAccess(QStringLiteral("KP.KartotOg.Dzieci.Edy"), true, 0);
    TFBrowser::BUpdateClick();
}

void TFDzieciB::BUsunClick()
{
    CheckAccess(QStringLiteral("KP.KartotOg.Dzieci.Usu"), true, 0);
    TFBrowser::BDelClick();
}

void TFDzieciB::FormShow()
{
    TFBrowser::FormShow();
    m_partner = TAktualnyUdzialowiec::ID;
    m_shown = true;
    const QString value = DataM->ReadIni(InstynktSection(), QStringLiteral("BInstynkt"), QStringLiteral("0"));
    BInstynkt->setChecked(value == u"1");
    BInstynktClick();
}

bool TFDzieciB::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F8 && (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
        BInstynkt->setChecked(!BInstynkt->isChecked());
        RunHandler([this] { BInstynktClick(); });
        return true;
    }
    return TFBrowser::FormKeyDown(event);
}

void TFDzieciB::hideEvent(QHideEvent* event)
{
    TFBrowser::hideEvent(event);
    if (m_shown)
        RunHandler([this] {
            DataM->WriteIni(InstynktSection(), QStringLiteral("BInstynkt"),
                            BInstynkt->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        });
}

void RegisterChildrenBrowser()
{
    RegisterBrowser({TFDzieciB::Kind}, [](QWidget* owner, int) -> TBrowserProtocol* { return new TFDzieciB(owner); });
}

#include "moc_DzieciB.cpp"
