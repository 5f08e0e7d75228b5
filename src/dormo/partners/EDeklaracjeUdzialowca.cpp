#include "dormo/partners/EDeklaracjeUdzialowca.h"

#include <utility>

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/access/Administrators.h"
#include "dormo/companies/CompanySettings.h"
#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"

namespace {

// The declarations prepared for a partner, with each declaration type's number. A leading "*"
// marks those drawn in green.
const std::pair<const char*, int> kDeklaracje[] = {
    {"NIP-3", 19}, {"*PIT-28", 22}, {"*PIT-36L", 24}, {"*PIT-36", 23}, {"*DSF-1", 59}};

// The signer's scope in KP_ODPOWIEDZIALNOSC.
constexpr int kZakresPodpisujacego = 5;

template <typename T>
T* nazwany(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TEDeklaracjeUdzialowca::TEDeklaracjeUdzialowca(QWidget* page, std::function<TADOConnection*()> connection)
    : QObject(page), m_connection(std::move(connection))
{
    setObjectName(QStringLiteral("EDeklaracjeUdzialowca"));
    auto* column = new QVBoxLayout(page);

    auto* used = new QGroupBox(QStringLiteral("Używaj następujących e-deklaracji"), page);
    auto* usedLayout = new QVBoxLayout(used);
    clKonfiguracjaEDeklaracji = nazwany(new QListWidget(used), "clKonfiguracjaEDeklaracji");
    usedLayout->addWidget(clKonfiguracjaEDeklaracji);
    column->addWidget(used);

    auto* other = new QGroupBox(QStringLiteral("Inne opcje"), page);
    auto* otherLayout = new QVBoxLayout(other);
    const auto check = [other, otherLayout](const char* name, const QString& caption) {
        auto* box = nazwany(new QCheckBox(caption, other), name);
        otherLayout->addWidget(box);
        return box;
    };
    cbDrukujUID = check("cbDrukujUID", QStringLiteral("Na wydruku deklaracji w polu uwag drukuj nr referencyjny UID"));
    cbZapisaneJakoGotowe = check("cbZapisaneJakoGotowe",
                                 QStringLiteral("Zapisywane deklaracje od razu traktuj jako gotowe do podpisania"));
    cbDrukujNaglowekUPO = check("cbDrukujNaglowekUPO",
                                QStringLiteral("W nagłówku UPO drukuj nazwisko udziałowca, typ deklaracji i okres"));
    cbDrukujUPO = check("cbDrukujUPO", QStringLiteral("Drukuj UPO razem z deklaracją"));
    cbAutoryzacjaPrzychodem =
        check("cbAutoryzacjaPrzychodem", QStringLiteral("Autoryzacja deklaracji przychodem za poprzednie lata"));

    auto* where = nazwany(new QGroupBox(QStringLiteral("Nowo utworzone deklaracje :"), other), "rgDokadEDeklaracje");
    auto* whereLayout = new QVBoxLayout(where);
    rgDokadEDeklaracje = nazwany(new QButtonGroup(this), "rgDokadEDeklaracje");
    const QString servers[] = {QStringLiteral("wysyłaj na serwer testowy"),
                               QStringLiteral("wysyłaj na serwer Ministerstwa Finansów (\"produkcyjny\")")};
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(servers[i], where);
        rgDokadEDeklaracje->addButton(radio, i);
        whereLayout->addWidget(radio);
    }
    otherLayout->addWidget(where);

    auto* signer = new QWidget(other);
    auto* signerForm = new QFormLayout(signer);
    signerForm->setContentsMargins(0, 0, 0, 0);
    eOdpowUPL = nazwany(new QLineEdit(signer), "eOdpowUPL");
    eOdpowUPL->setReadOnly(true);
    eOdpowUPL->setProperty("tag", 0);
    wffWybierzUzytkownika = nazwany(new QToolButton(signer), "wffWybierzUzytkownika");
    wffWybierzUzytkownika->setText(QStringLiteral("..."));
    wffUsunUzytkownika = nazwany(new QToolButton(signer), "wffUsunUzytkownika");
    wffUsunUzytkownika->setText(QStringLiteral("X"));
    for (QWidget* w : std::initializer_list<QWidget*>{eOdpowUPL, wffWybierzUzytkownika, wffUsunUzytkownika})
        w->setProperty("tag", kZakresPodpisujacego);
    eOdpowUPL->setProperty("tag", 0);
    auto* row = new QHBoxLayout;
    row->addWidget(eOdpowUPL, 1);
    row->addWidget(wffWybierzUzytkownika);
    row->addWidget(wffUsunUzytkownika);
    signerForm->addRow(QStringLiteral("Osoba upoważniona do podpisywania e-deklaracji (figurująca na UPL-1)"), row);
    otherLayout->addWidget(signer);
    cbPodpisujacySporzadzajacym = check("cbPodpisujacySporzadzajacym",
                                        QStringLiteral("jest również osobą upoważnioną do sporządzenia deklaracji"));
    column->addWidget(other);
    column->addStretch();

    connect(wffWybierzUzytkownika, &QToolButton::clicked, this, [this, page] {
        try {
            WybierzUzytkownika();
        } catch (const Exception& e) {
            DataM->ApplicationException(page, e);
        }
    });
    connect(wffUsunUzytkownika, &QToolButton::clicked, this, &TEDeklaracjeUdzialowca::UsunUzytkownika);
}

TADOConnection& TEDeklaracjeUdzialowca::connection() const
{
    TADOConnection* c = m_connection();
    if (!c)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    return *c;
}

void TEDeklaracjeUdzialowca::WybierzUzytkownika()
{
    const int id = DataM->SelectFromBrowser(dormo::users::UserKind, QStringLiteral("0")).toInt();
    if (id == 0)
        return;
    const QString shown = TUstawieniaFirmy::Personalia(connection(), id);
    if (shown.isEmpty())
        return;
    eOdpowUPL->setText(shown);
    eOdpowUPL->setProperty("tag", id);
}

void TEDeklaracjeUdzialowca::UsunUzytkownika()
{
    eOdpowUPL->clear();
    eOdpowUPL->setProperty("tag", 0);
}

void TEDeklaracjeUdzialowca::Wczytaj(bool add, int partnerId)
{
    TADOConnection& c = connection();
    QList<int> used;
    if (!add) {
        const dormo::db::Recordset rows = c.Query(
            QStringLiteral("select Wartosc from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = 'UzywajEDeklaracji' and "
                           "UdzialowiecProgramFirma = -1 and IDFirmyUdzialowca = :udzialowiec"),
            {{QStringLiteral("udzialowiec"), partnerId}});
        for (; !rows->AtEnd(); rows->Next())
            used << rows->Value(0).toString().trimmed().toInt();
    }
    clKonfiguracjaEDeklaracji->clear();
    for (const auto& [text, type] : kDeklaracje) {
        const QString caption = QString::fromLatin1(text);
        const bool marked = caption.startsWith(u'*');
        auto* item = new QListWidgetItem(marked ? caption.mid(1) : caption, clKonfiguracjaEDeklaracji);
        item->setData(Qt::UserRole, type);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        if (marked)
            item->setForeground(Qt::darkGreen);
        item->setCheckState(add || used.contains(type) ? Qt::Checked : Qt::Unchecked);
    }
    // As tall as its five lines, so the options and the signer below stay in view.
    clKonfiguracjaEDeklaracji->setFixedHeight(clKonfiguracjaEDeklaracji->sizeHintForRow(0) *
                                                  clKonfiguracjaEDeklaracji->count() +
                                              2 * clKonfiguracjaEDeklaracji->frameWidth() + 4);
    {
        const TOpcjeSystemowe::TNaPolaczeniu onCard(c);
        const auto read = [partnerId](const char* name) {
            return TOpcjeSystemowe::OdczytajOpcje(QString::fromLatin1(name), 0, TOpcjeSystemowe::KindNumber,
                                                  TOpcjeSystemowe::ScopePartner, partnerId, 0)
                .toInt();
        };
        for (const auto& [name, box] : {std::pair<const char*, QCheckBox*>{"DrukujUID", cbDrukujUID},
                                        {"ZapisaneJakoGotowe", cbZapisaneJakoGotowe},
                                        {"DrukujNaglowekUPO", cbDrukujNaglowekUPO},
                                        {"DrukujUPO", cbDrukujUPO},
                                        {"PodpisujacySporzadzajacym", cbPodpisujacySporzadzajacym}})
            box->setChecked(read(name) == 1);
        if (QAbstractButton* server = rgDokadEDeklaracje->button(read("DokadEDeklaracje") == 1 ? 1 : 0))
            server->setChecked(true);
    }
    UsunUzytkownika();
    if (add)
        return;
    const dormo::db::Recordset signer = c.Query(
        QStringLiteral("select IDPracownika from KP_ODPOWIEDZIALNOSC where IDFirmy = :firma and Zakres = :zakres "
                       "order by ID"),
        {{QStringLiteral("firma"), -partnerId}, {QStringLiteral("zakres"), kZakresPodpisujacego}});
    if (signer->AtEnd())
        return;
    const int user = signer->Value(0).toInt();
    eOdpowUPL->setText(TUstawieniaFirmy::Personalia(c, user));
    eOdpowUPL->setProperty("tag", user);
}

void TEDeklaracjeUdzialowca::Zapisz(int partnerId)
{
    TADOConnection& c = connection();
    // Every responsibility row of the partner goes, whatever its scope; the signer comes back.
    c.Exec(QStringLiteral("delete from KP_ODPOWIEDZIALNOSC where IDFirmy = :firma"),
           {{QStringLiteral("firma"), -partnerId}});
    if (const int user = eOdpowUPL->property("tag").toInt(); user != 0)
        c.Exec(QStringLiteral("insert into KP_ODPOWIEDZIALNOSC (IDFirmy, IDPracownika, Zakres) values (:firma, "
                              ":uzytkownik, :zakres)"),
               {{QStringLiteral("firma"), -partnerId},
                {QStringLiteral("uzytkownik"), user},
                {QStringLiteral("zakres"), kZakresPodpisujacego}});
    for (int i = 0; i < clKonfiguracjaEDeklaracji->count(); ++i) {
        const QListWidgetItem* item = clKonfiguracjaEDeklaracji->item(i);
        const QVariantMap key{{QStringLiteral("udzialowiec"), partnerId},
                              {QStringLiteral("typ"), QString::number(item->data(Qt::UserRole).toInt())}};
        c.Exec(QStringLiteral("delete from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = 'UzywajEDeklaracji' and "
                              "UdzialowiecProgramFirma = -1 and IDFirmyUdzialowca = :udzialowiec and Wartosc = :typ"),
               key);
        if (item->checkState() == Qt::Checked)
            c.Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, IDUzytkownika, IDTypuWartosci, "
                                  "Wartosc, IDFirmyUdzialowca, UdzialowiecProgramFirma) values ('UzywajEDeklaracji', 0, "
                                  "1, :typ, :udzialowiec, -1)"),
                   key);
    }
    const TOpcjeSystemowe::TNaPolaczeniu onCard(c);
    const auto flag = [](const QCheckBox* box) { return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
    const std::pair<const char*, QString> values[] = {
        {"DrukujUID", flag(cbDrukujUID)},
        {"ZapisaneJakoGotowe", flag(cbZapisaneJakoGotowe)},
        {"DrukujNaglowekUPO", flag(cbDrukujNaglowekUPO)},
        {"DrukujUPO", flag(cbDrukujUPO)},
        {"PodpisujacySporzadzajacym", flag(cbPodpisujacySporzadzajacym)},
        {"DokadEDeklaracje", QString::number(std::max(rgDokadEDeklaracje->checkedId(), 0))}};
    for (const auto& [name, value] : values)
        TOpcjeSystemowe::ZapiszOpcje(QString::fromLatin1(name), value, TOpcjeSystemowe::KindNumber,
                                     TOpcjeSystemowe::ScopePartner, partnerId, 0);
}

void TEDeklaracjeUdzialowca::Usun(int partnerId)
{
    TADOConnection& c = connection();
    c.Exec(QStringLiteral("delete from KP_ODPOWIEDZIALNOSC where IDFirmy = :firma"),
           {{QStringLiteral("firma"), -partnerId}});
    c.Exec(QStringLiteral("delete from KP_USTAWIENIA_SYSTEMOWE where UdzialowiecProgramFirma = -1 and "
                          "IDFirmyUdzialowca = :udzialowiec"),
           {{QStringLiteral("udzialowiec"), partnerId}});
}

#include "moc_EDeklaracjeUdzialowca.cpp"
