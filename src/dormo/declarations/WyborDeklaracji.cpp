#include "dormo/declarations/WyborDeklaracji.h"

#include <memory>

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/FieldLookups.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Tex.h"
#include "dormo/declarations/EDeklaracje.h"
#include "dormo/summaries/OtwarcieDeklaracji.h"
#include "platform/base/MsgBox.h"
#include "platform/db/Field.h"
#include "platform/quenta/EQuenta.h"
#include "platform/vcl/DisplayFormat.h"

namespace {

// The picture of the data module's grid pictures that marks the proper declaration.
constexpr int kObrazekWlasciwej = 27;
// The user object whose name says who prepared a declaration.
constexpr int kUzytkownik = 18;

const QString kPytanieEDeklaracja = QStringLiteral(
    "Ta e-deklaracja została wysłana na serwer Ministerstwa Finansów.\nCzy na pewno chcesz ją edytować?\nEdycja takiej "
    "deklaracji z powtórnym jej zapisaniem spowoduje nadanie jej statusu deklaracji roboczej i może uniemożliwić "
    "pobranie urzędowego poświadczenia odbioru.\n\nW konfiguracji interfejsu można wyłączyć wyświetlanie tego "
    "ostrzeżenia.");
const QString kPytaniePapierowa = QStringLiteral(
    "Ta deklaracja została już wysłana do Urzędu Skarbowego.\nZapis tej deklaracji po jej edycji jest możliwy "
    "wyłącznie w przypadku posiadania uprawnień do modyfikacji deklaracji wysłanych.\nEdycja takiej deklaracji z "
    "powtórnym jej zapisaniem spowoduje nadanie jej statusu zgodnego z ustawieniami w konfiguracji programu.\n\nW "
    "konfiguracji interfejsu można wyłączyć wyświetlanie tego ostrzeżenia.\n\nCzy na pewno chcesz ją edytować?");

QPushButton* przycisk(TFFormatka& form, const char* name, const QString& caption, const QString& key, int position)
{
    auto* button = new QPushButton(caption, form.Panel1);
    button->setObjectName(QString::fromLatin1(name));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    QLabel* label = FormKeyLabel(form.Panel1, (QByteArray("WFL") + name).constData(), key, button);
    auto* column = new QVBoxLayout;
    column->setSpacing(3);
    column->addWidget(button);
    column->addWidget(label);
    if (auto* bottom = qobject_cast<QBoxLayout*>(form.Panel1->layout()))
        bottom->insertLayout(position, column);
    return button;
}

} // namespace

TFWyborDeklaracji::TFWyborDeklaracji(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FWyborDeklaracji"));
    setWindowTitle(QStringLiteral("Wybór deklaracji"));
    LName->setText(QStringLiteral("Wybór deklaracji"));
    QFont bold = LName->font();
    bold.setBold(true);
    LName->setFont(bold);
    resize(760, 420);

    auto* layout = new QVBoxLayout(Client);
    layout->setContentsMargins(0, 0, 0, 0);
    ftWyborDeklaracji = new QTreeWidget(Client);
    ftWyborDeklaracji->setObjectName(QStringLiteral("ftWyborDeklaracji"));
    ftWyborDeklaracji->setRootIsDecorated(false);
    ftWyborDeklaracji->setSelectionBehavior(QAbstractItemView::SelectRows);
    ftWyborDeklaracji->setSelectionMode(QAbstractItemView::SingleSelection);
    ftWyborDeklaracji->setHeaderLabels({QStringLiteral("Wysłana do US"), QStringLiteral("Data utw./modyf."),
                                        QStringLiteral("Nazwa i ID"), QStringLiteral("Sporządzona przez"),
                                        QStringLiteral("Uwagi")});
    ftWyborDeklaracji->setColumnWidth(0, 90);
    ftWyborDeklaracji->setColumnWidth(1, 130);
    ftWyborDeklaracji->setColumnWidth(2, 220);
    ftWyborDeklaracji->setColumnWidth(3, 160);
    layout->addWidget(ftWyborDeklaracji);

    // Left to right: &Drukuj, Utwórz &nową, &Wybierz, Anuluj (the base's two stand after a left
    // column and a stretch).
    WFButton2 = przycisk(*this, "WFButton2", QStringLiteral("&Drukuj"), QStringLiteral("Ctrl+D"), 2);
    WFButton1 = przycisk(*this, "WFButton1", QStringLiteral("Utwórz &nową"), QStringLiteral("Ctrl+N"), 3);
    BOK->setText(QStringLiteral("&Wybierz"));
    WFLZapisz->setText(QStringLiteral("Enter"));

    connect(WFButton1, &QPushButton::clicked, this, [this] {
        PressModalButton(mrYes, [this] { WybranaDeklaracja = -1; });
    });
    connect(WFButton2, &QPushButton::clicked, this, [this] { PressModalButton(10, [this] { WFButton2Click(); }); });
    connect(ftWyborDeklaracji, &QTreeWidget::itemDoubleClicked, this, [this] { BOK->click(); });
}

void TFWyborDeklaracji::Wypelnij(Tex& rows, int typ)
{
    // Cleared first: clearing resets the header, which would show a hidden column again.
    ftWyborDeklaracji->clear();
    if (MiesiacAktualny.Rok > 2006 && (typ == 1 || typ == 9 || typ == 4)) {
        LName->setText(QStringLiteral("Wybór formularza obliczeniowego zaliczki"));
        setWindowTitle(LName->text());
    }
    if (typ == 501 || typ == 506) {
        LName->setText(QStringLiteral("Wybór formularza sumowań"));
    }
    m_kolumnaWyslana = typ != 501 && typ != 506;
    ftWyborDeklaracji->setColumnHidden(0, !m_kolumnaWyslana);
    const QList<QPixmap>& obrazki = DataM->GridIcons.List();
    for (; !rows.Eof(); rows.Next()) {
        const int id = rows.FieldByName(QStringLiteral("ID"))->AsInteger();
        const QString sporzadzil =
            GetObjectFieldValue(QStringLiteral("coalesce(NAZWISKO, '') || ' ' || coalesce(IMIE, '') || ' [' || NAZWA "
                                               "|| ']'"),
                                kUzytkownik, rows.FieldByName(QStringLiteral("IDSporzadzajacego"))->AsInteger(), true,
                                QString())
                .toString();
        auto* row = new QTreeWidgetItem(
            ftWyborDeklaracji,
            {QString(), DisplayDateTime(rows.FieldByName(QStringLiteral("Data"))->AsDateTime().ToQDateTime()),
             rows.FieldByName(QStringLiteral("Nazwa"))->AsString() + QStringLiteral(" [") + QString::number(id) +
                 u']',
             sporzadzil, rows.FieldByName(QStringLiteral("Komentarz"))->AsString()});
        row->setData(0, Qt::UserRole, id);
        if (rows.FieldByName(QStringLiteral("Wlasciwa"))->AsInteger() != 0 && obrazki.size() > kObrazekWlasciwej)
            row->setIcon(0, QIcon(obrazki[kObrazekWlasciwej]));
    }
    if (ftWyborDeklaracji->topLevelItemCount() > 0)
        ftWyborDeklaracji->setCurrentItem(ftWyborDeklaracji->topLevelItem(0));
}

int TFWyborDeklaracji::WybranyWiersz() const
{
    const QTreeWidgetItem* row = ftWyborDeklaracji->currentItem();
    return row ? row->data(0, Qt::UserRole).toInt() : 0;
}

void TFWyborDeklaracji::BOKClick()
{
    WybranaDeklaracja = WybranyWiersz();
    // Sent to the gateway, or on paper.
    if (WybranaDeklaracja <= 0 ||
        IleWyslanychDeklaracji({WybranaDeklaracja}, true) == 0)
        return;
    // A sent declaration is opened only with the right to change sent ones; a refusal ends the
    // choice, and with it the opening that asked.
    try {
        CheckAccess(QStringLiteral("KP.Admin.Edekl.OpDeklWysl"), true, 0);
    } catch (const EQuenta& refusal) {
        refusal.Show();
        WybranaDeklaracja = 0;
        SetModalResult(mrCancel);
        return;
    }
    if (ProgramOptions::OstrzegajOEDeklaracjach == 0)
        return;
    if (!MsgBoxYesNo(CzyStatusEDeklaracji(WybranaDeklaracja) ? kPytanieEDeklaracja : kPytaniePapierowa))
        SetModalResult(mrCancel);
}

void TFWyborDeklaracji::WFButton2Click()
{
    const int id = WybranyWiersz();
    if (id <= 0)
        return;
    // The declaration's template, and the template's type.
    std::unique_ptr<Tex> wzorzec = OpenBoundQuery(
        QStringLiteral("select W.ID, W.TYP from KP_DEKLARACJA D join KP_WZORZEC_DEKLARACJI W on W.ID = D.ID_WZORCA "
                       "where D.ID = :id"),
        {{QStringLiteral("id"), id}});
    TOtwarcieDeklaracji druk;
    druk.IdDeklaracji = id;
    if (!wzorzec->Eof()) {
        druk.IdWzorca = wzorzec->Field(0)->AsInteger();
        druk.Typ = wzorzec->Field(1)->AsInteger();
    }
    druk.Drukuj = true;
    OpenEDeclaration(druk);
}

void TFWyborDeklaracji::DoShow()
{
    TFFormatka::DoShow();
    // The user's stored column layout is read on showing; whether the first column is shown is
    // the type's, not the layout's (a summing form hides it, and that must not carry over).
    ftWyborDeklaracji->setColumnHidden(0, !m_kolumnaWyslana);
}

bool TFWyborDeklaracji::FormKeyDown(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && event->key() == Qt::Key_N) {
        WFButton1->click();
        return true;
    }
    if (ctrl && event->key() == Qt::Key_D) {
        WFButton2->click();
        return true;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        BOK->click();
        return true;
    }
    return TFFormatka::FormKeyDown(event);
}

#include "moc_WyborDeklaracji.cpp"
