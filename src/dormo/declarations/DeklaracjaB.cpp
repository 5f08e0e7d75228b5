#include "dormo/declarations/DeklaracjaB.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/PartnerReliefs.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/EDeklaracje1.h"
#include "dormo/declarations/NowaDeklaracja.h"
#include "dormo/events/PrzypisanieZdarzen.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/framework/WybierzWydruk.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"

namespace {

using RodzajKolumnyRejestru = dormo::db::ColumnKind;

struct KolumnaRejestru
{
    const char* Pole;
    const char* Tytul;
    int Szerokosc;
    RodzajKolumnyRejestru Rodzaj;
};
using R = RodzajKolumnyRejestru;
const KolumnaRejestru kKolumnyRejestru[] = {
    {"MIESIAC_ROK", "Okres od", 70, R::Date}, {"Data_Do", "Okres do", 70, R::Date},
    {"NAZWA_D", "Wzorzec", 120, R::Text},     {"NAZWA_P", "Nazwa", 200, R::Text},
    {"Komentarz", "Komentarz", 150, R::Text}, {"US", "US", 25, R::Boolean},
    {"DATA", "Data utw./mod.", 80, R::Date},  {"STATUS", "Status", 150, R::Text},
};

bool contextIs(TContext::TState state)
{
    return Ctx && Ctx->GetState() == state;
}

// The partner's types that need one of its companies active in the month.
bool needsActiveCompany(int typ)
{
    return typ == 1 || typ == 9 || typ == 505 || typ == 508;
}

const QString kNieaktywna = QStringLiteral("Żadna z firm tego udziałowca nie jest w tym miesiącu aktywna.");

} // namespace

TFDeklaracjaB::TFDeklaracjaB(QWidget* owner) : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FDeklaracjaB"));
    m_pracownicy = contextIs(TContext::Company) && GetParameter(QStringLiteral("DeklaracjePracownikow")).toInt() == 1;
    m_typFiltru = GetParameter(QStringLiteral("FiltrDeklaracjDlaIDTypu")).toInt();
    SetKind(m_pracownicy ? DeclarationKinds::DeklaracjePracownikow : DeclarationKinds::Deklaracja);
    const QString caption = m_pracownicy ? QStringLiteral("Deklaracje pracowników") : QStringLiteral("Deklaracje");
    setWindowTitle(caption);
    LBig->setText(caption);

    BrowseDataSet->SqlSource = QStringLiteral(
        "select ID, MIESIAC_ROK, Data_Do, NAZWA_D, NAZWA_P, Komentarz, US, DATA, STATUS, TYP, ID_WZORCA, "
        "ID_PRACOWNIKA from KP_V_DEKLARACJE");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlOrder = QStringLiteral("MIESIAC_ROK");
    YearColumn = QStringLiteral("MIESIAC_ROK");

    // Whose declarations the context shows, by the templates' owner (1 company, 2 employee, -1
    // partner); the owner's id is bound.
    QString condition;
    if (contextIs(TContext::Company) && m_pracownicy) {
        condition = QStringLiteral(
            "((ID_UDZIALOWCA = :wlasciciel and ID_WZORCA in (select ID from KP_WZORZEC_DEKLARACJI where "
            "UdzialowiecProgramFirma = 2)) or (ID_WZORCA in (select ID from KP_WZORZEC_DEKLARACJI where TYP = 41) and "
            "coalesce(ID_PRACOWNIKA,0) <> 0))");
    } else if (contextIs(TContext::Company)) {
        condition = QStringLiteral("ID_UDZIALOWCA = :wlasciciel and ID_WZORCA in (select ID from KP_WZORZEC_DEKLARACJI "
                                   "where UdzialowiecProgramFirma = 1)");
    } else if (contextIs(TContext::Partner)) {
        condition = QStringLiteral("ID_UDZIALOWCA = :wlasciciel and ID_WZORCA in (select ID from KP_WZORZEC_DEKLARACJI "
                                   "where UdzialowiecProgramFirma = -1) and coalesce(ID_PRACOWNIKA,0) <= 0");
    }
    if (m_typFiltru != 0)
        condition += (condition.isEmpty() ? QString() : QStringLiteral(" and ")) + QStringLiteral("TYP = :typFiltru");
    BrowseDataSet->SetSqlMainFilter(condition);
    if (condition.contains(QLatin1String(":wlasciciel")))
        BrowseDataSet->SetParam(QStringLiteral("wlasciciel"),
                                contextIs(TContext::Company) ? TAktualnaFirma::ID : TAktualnyUdzialowiec::ID);
    if (m_typFiltru != 0)
        BrowseDataSet->SetParam(QStringLiteral("typFiltru"), m_typFiltru);

    DBGrid->SetCheckColumn(true);
    for (const KolumnaRejestru& k : kKolumnyRejestru)
        DBGrid->AddCol(QString::fromLatin1(k.Pole), QString::fromUtf8(k.Tytul), k.Szerokosc, k.Rodzaj);
    OpenToShowColumns();

    PrzejmijOperacje([this] { BInsertClickD(); }, [this] { BUpdateClickD(); }, [this] { BDelClick(); });

    // "Operacje deklaracji": the keypad shortcuts' assignment.
    BEDeklaracje = addLowerButton("BEDeklaracje", QStringLiteral("&Operacje deklaracji"), QStringLiteral("Ctrl+O"));
    OperacjeMenu = new QMenu(this);
    OperacjeMenu->setObjectName(QStringLiteral("OperacjeMenu"));
    mSkrotyKlawiaturowe = OperacjeMenu->addAction(QStringLiteral("Skróty klawiaturowe"));
    mSkrotyKlawiaturowe->setObjectName(QStringLiteral("mSkrotyKlawiaturowe"));
    mSkrotyKlawiaturowe->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    mSkrotyKlawiaturowe->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(mSkrotyKlawiaturowe);
    connect(mSkrotyKlawiaturowe, &QAction::triggered, this, [this] { RunHandler([this] { mSkrotyKlawiaturoweClick(); }); });
    BEDeklaracje->setMenu(OperacjeMenu);

    mSzczegolyDeklaracji = new QAction(QStringLiteral("Szczególy deklaracji"), this);
    mSzczegolyDeklaracji->setObjectName(QStringLiteral("mSzczegolyDeklaracji"));
    connect(mSzczegolyDeklaracji, &QAction::triggered, this, [this] { RunHandler([this] { mBlank1Click(); }); });
    mPokaz()->addAction(mSzczegolyDeklaracji);
    mPokaz()->menuAction()->setVisible(true);

    BRokFiltruj->show();
    auto* okresy = new TFCOkresy(this, QStringLiteral("miesiac_rok"), QStringLiteral("Okresy"), 105);
    okresy->ListKind = BrowserKind;
    FilterComponents.append(okresy);
}

QWidget* TFDeklaracjaB::dialogOwner()
{
    return window() != this ? window() : nullptr;
}

QString TFDeklaracjaB::dotyczy() const
{
    if (!contextIs(TContext::Company))
        return QStringLiteral("1");
    return BrowserKind == DeclarationKinds::DeklaracjePracownikow ? QStringLiteral("3") : QStringLiteral("2");
}

TKontekstNowejDeklaracji TFDeklaracjaB::kontekst() const
{
    return KontekstNowejDeklaracji(*DataM->EditConnection, m_pracownicy);
}

bool TFDeklaracjaB::DeclarationIsOnTheList(int typ) const
{
    return TypyDlaSkrotow(kontekst()).contains(typ);
}

bool TFDeklaracjaB::partnerActive(int typ) const
{
    if (!needsActiveCompany(typ) || Dormos::CzyDzialalnoscAktywnaWMiesiacu(TAktualnyUdzialowiec::IdText(), MiesiacAktualny))
        return true;
    MsgBoxAlert(kNieaktywna);
    return false;
}

int TFDeklaracjaB::create(int typ, int employee)
{
    // A type the program has no form for creates nothing.
    const QVariant handled = DataM->EditConnection->Scalar(
        QStringLiteral("select obslugiwana from KP_TYP_DEKLARACJI where typ = :typ"), {{QStringLiteral("typ"), typ}});
    if (!handled.isNull() && handled.toInt() == 0) {
        MsgBox(kBrakFormularza, QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return -1;
    }
    return OpenDeclaration(typ, -1, -1, employee, false);
}

void TFDeklaracjaB::showCreated(int id)
{
    if (id <= 0)
        return;
    DBGrid->RefreshIt();
    DBGrid->LocateKey(id);
}

void TFDeklaracjaB::BInsertClickD()
{
    TADOConnection& db = *DataM->EditConnection;
    // A register of one type creates that type at once.
    if (m_typFiltru != 0) {
        CheckAccess(PrawoObliczeniaTypu(db, m_typFiltru), true, 0);
        showCreated(create(m_typFiltru, 0));
        return;
    }
    const TKontekstNowejDeklaracji k = kontekst();
    // Owned by the main window: a modal dialog disables the open lists, this one among them.
    TFWybierzWydruk chooser(dialogOwner());
    chooser.Image1->hide();
    chooser.LabelName->hide();
    chooser.LName->hide();
    chooser.SetDescriptionMode(true);
    chooser.ReportsProTree->setColumnHidden(1, false);
    chooser.setWindowTitle(QStringLiteral("Wybierz deklarację lub formularz"));
    for (const TPozycjaNowejDeklaracji& p : PozycjeNowejDeklaracji(k))
        chooser.AddReportWithDescription(p.Nazwa, p.Typ, p.Opis, 0);
    for (int c = 0; c < chooser.ReportsProTree->columnCount(); ++c)
        chooser.ReportsProTree->resizeColumnToContents(c);

    if (m_pracownicy) {
        // The employee first: none chosen ends the command.
        const int employee = DataM->SelectFromBrowser(45, QStringLiteral("0")).toInt();
        if (employee == 0)
            return;
        if (chooser.ShowModal() != mrOk || chooser.Tag() == 0)
            return;
        const int id = create(chooser.Tag(), employee);
        if (id != -1)
            showCreated(id);
        return;
    }

    if (chooser.ShowModal() != mrOk)
        return;
    const int typ = chooser.Tag();
    if (typ == 0)
        return;
    if (!partnerActive(typ))
        return;
    if (typ == 3 || typ == 10 || typ == 13 || typ == 4 || typ == 37) {
        const bool quarterly = (typ == 3 || typ == 10 || typ == 13) && k.KwartalnyVAT;
        if (KP_F_CzyFirmaZawieszonaWOkresie(db, TAktualnaFirma::ID, k.Dzien, quarterly) &&
            !MsgBoxYesNo(QStringLiteral("Firma jest w okresie zawieszenia działalności przez cały okres, za który\n"
                                        "składana jest deklaracja.\nCzy na pewno chcesz utworzyć tę deklarację?")))
            return;
    }
    if (typ == 50 || typ == 57 || typ == 52 || typ == 48) {
        if (CzyFirmaZawieszonaWDniu(db, TAktualnaFirma::ID, k.Dzien) &&
            !MsgBoxYesNo(QStringLiteral("Firma jest w okresie zawieszenia działalności.\nCzy na pewno chcesz utworzyć "
                                        "tę deklarację?")))
            return;
    }
    CheckAccess(PrawoObliczeniaTypu(db, typ), true, 0);
    showCreated(create(typ, 0));
}

void TFDeklaracjaB::BUpdateClickD()
{
    if (!DBGrid->HasRows())
        return;
    CheckAccess(contextIs(TContext::Partner) ? QStringLiteral("KP.Ud.Op.PrzeglDekl.Edy")
                                             : QStringLiteral("KP.Fm.Op.PrzeglDekl.Edy"),
                true, 0);
    const int id = OpenDeclaration(DBGrid->CurrentValue(QStringLiteral("TYP")).toInt(), DBGrid->CurrentKey().toInt(),
                                   DBGrid->CurrentValue(QStringLiteral("ID_WZORCA")).toInt(),
                                   DBGrid->CurrentValue(QStringLiteral("ID_PRACOWNIKA")).toInt(), false);
    showCreated(id);
}

void TFDeklaracjaB::mSkrotyKlawiaturoweClick()
{
    OpenDeclarationByShortcut(0);
}

void TFDeklaracjaB::OpenDeclarationByShortcut(int digit)
{
    const QString scope = dotyczy();
    try {
        if (digit == 0) {
            ListaParametrow.AddParametr(QStringLiteral("DeklaracjePracownika"),
                                        BrowserKind == DeclarationKinds::DeklaracjePracownikow ? QStringLiteral("1")
                                                                                               : QStringLiteral("0"));
            TFPrzypisanieZdarzen dialog(dialogOwner());
            dialog.ObjectKind = DeclarationKinds::TypDeklaracji;
            dormo::events::DeclarationScope = scope;
            dialog.ShowModal();
            return;
        }
        // Types the program has no form for are found too, so that their shortcut says so.
        const QVariant found = DataM->EditConnection->Scalar(
            QStringLiteral("select TYP from KP_TYP_DEKLARACJI where glowna = 1 and dotyczy = :dotyczy and ID_SKROTU = "
                           ":skrot order by TYP limit 1"),
            {{QStringLiteral("dotyczy"), scope.toInt()}, {QStringLiteral("skrot"), dormo::events::WartoscSkrotu(digit)}});
        if (found.isNull()) {
            MsgBox(QStringLiteral("Brak przypisanej deklaracji dla tego skrótu klawiaturowego."), QStringLiteral("Informacja"),
                   MB_ICONINFORMATION);
            return;
        }
        const int typ = found.toInt();
        if (!DeclarationIsOnTheList(typ)) {
            const QString text =
                scope == u"3"   ? QStringLiteral("Nie można utworzyć tej deklaracji dla wybranego pracownika.       ")
                : scope == u"2" ? QStringLiteral("Nie można utworzyć tej deklaracji dla aktualnej firmy.            ")
                                : QStringLiteral("Nie można utworzyć tej deklaracji dla aktualnego udziałowca.         ");
            MsgBox(text, QStringLiteral("Uwaga"), 0);
            return;
        }
        if (scope == u"3") {
            const int employee = DataM->SelectFromBrowser(45, QStringLiteral("0")).toInt();
            if (employee == 0)
                return;
            showCreated(create(typ, employee));
            return;
        }
        if (!partnerActive(typ))
            return;
        showCreated(create(typ, 0));
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Wystąpił błąd podczas wyszukiwania skrótu klawiaturowego.       \r\n") +
                   QString::fromUtf8(e.what()),
               QStringLiteral("Uwaga"), 0);
    }
}

bool TFDeklaracjaB::FormKeyDown(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    if ((mods & Qt::KeypadModifier) && (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) &&
        event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9) {
        const int digit = event->key() - Qt::Key_0;
        RunHandler([this, digit] { OpenDeclarationByShortcut(digit); });
        return true;
    }
    return TFBrowserTree::FormKeyDown(event);
}

int TFDeklaracjaB::RodzinaSzczegolow(int typ)
{
    switch (typ) {
    case 1:
    case 9:
    case 23:
    case 24:
    case 59: return 1;
    case 3:
    case 4:
    case 22:
    case 503:
    case 505:
    case 508: return typ;
    default: return 0;
    }
}

int TFDeklaracjaB::RodzajListySzczegolow(int rodzina)
{
    switch (rodzina) {
    case 1: return 89;
    case 3:
    case 503: return 92;
    case 4: return 90;
    case 22: return 91;
    case 505: return 180;
    case 508: return 185;
    default: return 0;
    }
}

void TFDeklaracjaB::mBlank1Click()
{
    if (!DBGrid->HasRows())
        return;
    const int rodzina = RodzinaSzczegolow(DBGrid->CurrentValue(QStringLiteral("TYP")).toInt());
    if (rodzina == 0)
        return;
    // The marked ids go to the details view as a bound list of the declarations it reads; with
    // none marked the list says there is nothing to show.
    const QStringList marked = DBGrid->MarkedKeys();
    if (!marked.isEmpty())
        ListaParametrow.AddParametr(QStringLiteral("TypDeklaracji"), rodzina);
    OpenBrowserForIds(RodzajListySzczegolow(rodzina), 0, marked);
}

void RegisterDeclarationRegister()
{
    RegisterBrowser({DeclarationKinds::Deklaracja, DeclarationKinds::DeklaracjePracownikow},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFDeklaracjaB(owner); });
}

#include "moc_DeklaracjaB.cpp"
