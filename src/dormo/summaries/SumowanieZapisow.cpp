#include "dormo/summaries/SumowanieZapisow.h"

#include <algorithm>

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QSlider>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "dormo/framework/FormTools.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/summaries/KontrolkiSumowania.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureSets.h"
#include "platform/tools/DataCzas.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"

QPointer<TFSumowanieZapisow> FSumowanieZapisow;

namespace {

using Pary = QList<QPair<QString, QString>>;

const QString kFormat = QStringLiteral("# ### ##0.00");
// From this day the VAT due has six groups and the legend explains "Dostawa RC" and "OO".
const QDate kOd2015{2015, 7, 1};

// The rates of the vertical category passes by index 01 … 19: the name of the rate in the value
// columns (N<rate>, V<rate>) or, from index 11, the net column itself.
const QStringList kStawkiZVAT = {QStringLiteral("23"), QStringLiteral("22"), QStringLiteral("12"), QStringLiteral("8"),
                                 QStringLiteral("7"),  QStringLiteral("65"), QStringLiteral("5"),  QStringLiteral("5n"),
                                 QStringLiteral("4"),  QStringLiteral("3")};
const QStringList kStawkiBezVAT = {QStringLiteral("N0"),  QStringLiteral("TF"),  QStringLiteral("N0E"),
                                   QStringLiteral("WDT"), QStringLiteral("WNT"), QStringLiteral("NZW"),
                                   QStringLiteral("NNP"), QStringLiteral("NPT"), QStringLiteral("NArt28Art100")};

// The value columns of the rate index (1 … 19); suffix the deduction kind's letters of input VAT.
QStringList wartosciIndeksu(int index, const QStringList& suffixes)
{
    QStringList values;
    if (index <= 10) {
        const QString rate = kStawkiZVAT[index - 1];
        for (const QString& s : suffixes)
            values << QStringLiteral("N") + rate + s << QStringLiteral("V") + rate + s;
    } else {
        for (const QString& s : suffixes)
            values << kStawkiBezVAT[index - 11] + s;
    }
    return values;
}

// The horizontal layout's amount columns: caption and value column.
const Pary kPoziomeSprzedaz = {
    {QStringLiteral("N 23%"), QStringLiteral("N23")},   {QStringLiteral("V 23%"), QStringLiteral("V23")},
    {QStringLiteral("N 22%"), QStringLiteral("N22")},   {QStringLiteral("V 22%"), QStringLiteral("V22")},
    {QStringLiteral("N 12%"), QStringLiteral("N12")},   {QStringLiteral("V 12%"), QStringLiteral("V12")},
    {QStringLiteral("N 8%"), QStringLiteral("N8")},     {QStringLiteral("V 8%"), QStringLiteral("V8")},
    {QStringLiteral("N 7%"), QStringLiteral("N7")},     {QStringLiteral("V 7%"), QStringLiteral("V7")},
    {QStringLiteral("N 6.5%"), QStringLiteral("N65")},  {QStringLiteral("V 6.5%"), QStringLiteral("V65")},
    {QStringLiteral("N 6%"), QStringLiteral("N5")},     {QStringLiteral("V 6%"), QStringLiteral("V5")},
    {QStringLiteral("N 5%"), QStringLiteral("N5n")},    {QStringLiteral("V 5%"), QStringLiteral("V5n")},
    {QStringLiteral("N 4%"), QStringLiteral("N4")},     {QStringLiteral("V 4%"), QStringLiteral("V4")},
    {QStringLiteral("N 3%"), QStringLiteral("N3")},     {QStringLiteral("V 3%"), QStringLiteral("V3")},
    {QStringLiteral("0%"), QStringLiteral("N0")},       {QStringLiteral("0 Exp"), QStringLiteral("N0E")},
    {QStringLiteral("ZW"), QStringLiteral("NZW")},      {QStringLiteral("NP"), QStringLiteral("NNP")},
    {QStringLiteral("TF"), QStringLiteral("NTF")},      {QStringLiteral("WDT"), QStringLiteral("WDT")},
    {QStringLiteral("OO"), QStringLiteral("NDK")}};

const Pary kPoziomeNalezny2015 = {
    {QStringLiteral("N WNT"), QStringLiteral("NettoWNT")},           {QStringLiteral("V WNT"), QStringLiteral("VATWNT")},
    {QStringLiteral("N Imp. usł."), QStringLiteral("NettoIU")},      {QStringLiteral("V Imp. usł."), QStringLiteral("VATIU")},
    {QStringLiteral("N C2.14"), QStringLiteral("NettoC210")},        {QStringLiteral("V C2.14"), QStringLiteral("VATC210")},
    {QStringLiteral("N C2.15"), QStringLiteral("NettoC215")},        {QStringLiteral("V C2.15"), QStringLiteral("VATC215")},
    {QStringLiteral("N Imp. Art28"), QStringLiteral("NettoIUArt28")}, {QStringLiteral("V Imp. Art28"), QStringLiteral("VATIUArt28")},
    {QStringLiteral("N Imp. tow."), QStringLiteral("NettoIT")},      {QStringLiteral("V Imp. tow."), QStringLiteral("VATIT")}};

// Before July 2015 the four groups each keep a net and a VAT column.
const Pary kPoziomeNaleznyWczesniej = {
    {QStringLiteral("N WNT"), QStringLiteral("NettoWNT")},          {QStringLiteral("V WNT"), QStringLiteral("VATWNT")},
    {QStringLiteral("N Imp. usł."), QStringLiteral("NettoIU")},     {QStringLiteral("V Imp. usł."), QStringLiteral("VATIU")},
    {QStringLiteral("N C2.12"), QStringLiteral("NettoC210")},       {QStringLiteral("V C2.12"), QStringLiteral("VATC210")},
    {QStringLiteral("N Imp. towarów"), QStringLiteral("NettoIT")},  {QStringLiteral("V Imp. towarów"), QStringLiteral("VATIT")}};

QStringList listaX(const QString& x)
{
    QStringList values;
    for (const QString& rate : kStawkiZVAT)
        values << QStringLiteral("N") + rate + x << QStringLiteral("V") + rate + x;
    for (const char* name : {"N0", "NTF", "N0E", "NZW", "NNP", "NWDT", "NArt28Art100"})
        values << QString::fromLatin1(name) + x;
    return values;
}

QStringList listaSprzedazPoziomo()
{
    QStringList values;
    for (const QString& rate : kStawkiZVAT)
        values << QStringLiteral("N") + rate << QStringLiteral("V") + rate;
    for (const char* name : {"N0", "TF", "N0E", "NZW", "NNP", "WDT", "NArt28Art100", "NDK"})
        values << QString::fromLatin1(name);
    return values;
}

QStringList listaNaleznego(bool od2015)
{
    const QStringList groups = od2015 ? QStringList{QStringLiteral("WNT"), QStringLiteral("IU"), QStringLiteral("IUArt28"),
                                                    QStringLiteral("C210"), QStringLiteral("C215"), QStringLiteral("IT")}
                                      : QStringList{QStringLiteral("WNT"), QStringLiteral("IU"), QStringLiteral("C210"),
                                                    QStringLiteral("IT")};
    QStringList values;
    for (const QString& g : groups)
        values << QStringLiteral("Netto") + g << QStringLiteral("VAT") + g;
    return values;
}

QColor kolorPoziomu(int level)
{
    switch (level) {
    case 0: return Qt::red;
    case 1: return QColor(0x80, 0x00, 0x80); // purple
    case 2: return QColor(0x00, 0x00, 0x80); // navy
    case 3: return Qt::black;
    default: return Qt::gray;
    }
}

} // namespace

TFSumowanieZapisow::TFSumowanieZapisow(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FSumowanieZapisow"));
    Belka->hide();
    SetSizeable(true);
    IDRejestru = GetParametrInt(ListaParametrow, QStringLiteral("IDRejestruVAT"), 0, FormKey);
    TrybZbiorowy = GetParametrInt(ListaParametrow, QStringLiteral("TrybRejestruZbiorowego"), 0, FormKey);

    auto* layout = new QVBoxLayout(Client);
    FT = new QTreeWidget(Client);
    FT->setObjectName(QStringLiteral("FT"));
    FT->setSelectionBehavior(QAbstractItemView::SelectRows);
    FT->setAllColumnsShowFocus(true);
    FT->header()->setSectionsMovable(false);
    FT->header()->setSectionResizeMode(QHeaderView::Interactive);
    // The amount columns keep their widths; the last one is not stretched over the free room.
    FT->header()->setStretchLastSection(false);
    FT->setStyleSheet(QStringLiteral("QTreeView::item { height: 20px; }"));
    FT->setIndentation(11);
    FT->setFont(font());
    layout->addWidget(FT, 1);
    reLegenda = new QTextEdit(Client);
    reLegenda->setObjectName(QStringLiteral("reLegenda"));
    reLegenda->setReadOnly(true);
    reLegenda->setFixedHeight(89);
    reLegenda->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(reLegenda);

    auto* panel = new QWidget(Client);
    auto* bottom = new QHBoxLayout(panel);
    bottom->setContentsMargins(0, 0, 0, 0);
    const TKontrolkiSumowania controls = KontrolkiSumowania(panel, QStringLiteral(" Sumowanie dla "), false);
    GVAT = controls.GVAT;
    BNalezny = controls.BNalezny;
    BNaliczony = controls.BNaliczony;
    GSumowanie = controls.GSumowanie;
    EDataOd = controls.EDataOd;
    EDataDo = controls.EDataDo;
    rgJakieSumowac = controls.rgJakieSumowac;
    rgZaksiegowane = controls.rgZaksiegowane;
    rgNiezaksiegowane = controls.rgNiezaksiegowane;
    bottom->addWidget(GVAT);
    bottom->addWidget(GSumowanie);

    rgUklad = new QGroupBox(QStringLiteral("Układ"), panel);
    rgUklad->setObjectName(QStringLiteral("rgUklad"));
    auto* uklad = new QVBoxLayout(rgUklad);
    rgUkladPoziomy = new QRadioButton(QStringLiteral("Układ poziomy"), rgUklad);
    rgUkladPoziomy->setObjectName(QStringLiteral("rgUkladPoziomy"));
    rgUkladPionowy = new QRadioButton(QStringLiteral("Układ pionowy"), rgUklad);
    rgUkladPionowy->setObjectName(QStringLiteral("rgUkladPionowy"));
    rgUkladPionowy->setChecked(true);
    uklad->addWidget(rgUkladPoziomy);
    uklad->addWidget(rgUkladPionowy);
    bottom->addWidget(rgUklad);
    bottom->addWidget(rgJakieSumowac);

    auto* commands = new QGridLayout;
    LIndent = new QLabel(QStringLiteral("Regulacja wcięcia"), panel);
    LIndent->setObjectName(QStringLiteral("LIndent"));
    IndentDrzewa = new QSlider(Qt::Horizontal, panel);
    IndentDrzewa->setObjectName(QStringLiteral("IndentDrzewa"));
    IndentDrzewa->setRange(0, 100);
    IndentDrzewa->setTickInterval(10);
    IndentDrzewa->setTickPosition(QSlider::TicksBelow);
    IndentDrzewa->setValue(FT->indentation());
    BDrukuj = new QPushButton(QStringLiteral("Podgląd wydruku"), panel);
    BDrukuj->setObjectName(QStringLiteral("BDrukuj"));
    BSumowanie = new QPushButton(QStringLiteral("Sumuj"), panel);
    BSumowanie->setObjectName(QStringLiteral("BSumowanie"));
    LSumowanie = FormKeyLabel(panel, "LSumowanie", QStringLiteral("Ctrl+S"), BSumowanie);
    BSumowanie->hide();
    LSumowanie->hide();
    commands->addWidget(LIndent, 0, 0);
    commands->addWidget(IndentDrzewa, 1, 0);
    commands->addWidget(BDrukuj, 2, 0);
    commands->addWidget(FormKeyLabel(panel, "LDrukuj", QStringLiteral("Ctrl+D"), BDrukuj), 3, 0);
    bottom->addLayout(commands);
    bottom->addStretch(1);
    layout->addWidget(panel);

    BOK->hide();
    WFLZapisz->hide();
    // The printout's fixed-pitch font.
    QFont fixed = font();
    fixed.setFamily(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    lbIDFormatki->setFont(fixed);

    pmMenuRejestr = new QMenu(this);
    pmMenuRejestr->setObjectName(QStringLiteral("pmMenuRejestr"));
    const auto item = [this](const char* name, const QString& caption, int tag) {
        QAction* action = pmMenuRejestr->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        SetTag(action, tag);
        connect(action, &QAction::triggered, this, [this, action] { RunHandler([this, action] { PokazPoziom(action); }); });
        return action;
    };
    mPokazWszystko = item("mPokazWszystko", QStringLiteral("Pokaż wszystko"), 0);
    mKategorieBezKlasyfikacji = item("mKategorieBezKlasyfikacji", QStringLiteral("Kategorie bez klasyfikacji"), 1);
    mTylkoStawki = item("mTylkoStawki", QStringLiteral("Tylko stawki VAT"), 2);
    mUkryjWszystko = item("mUkryjWszystko", QStringLiteral("Ukryj wszystko"), 3);
    FT->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FT, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmMenuRejestr->popup(FT->viewport()->mapToGlobal(at)); });
    connect(FT, &QTreeWidget::itemDoubleClicked, this, [this] { THT::GetWithColumns(FT); });

    // The kind and the period, before the change events are connected.
    if (TrybZbiorowy != 0)
        Rodzaj = TrybZbiorowy == 2 ? RodzajZestawienia::Naliczony : RodzajZestawienia::Sprzedaz;
    else
        CzytajRejestr();
    GVAT->setVisible(WariantVAT7 == 4 || WariantVAT7 == 5);
    if (!GVAT->isHidden())
        Rodzaj = BNaliczony->isChecked() ? RodzajZestawienia::Naliczony : RodzajZestawienia::Nalezny;
    UstawOkres();

    const auto setting = [this] {
        RunHandler([this] {
            UstawTytul();
            Sumuj();
        });
    };
    connect(rgUkladPoziomy, &QRadioButton::clicked, this, setting);
    connect(rgUkladPionowy, &QRadioButton::clicked, this, setting);
    connect(BNalezny, &QRadioButton::clicked, this, setting);
    connect(BNaliczony, &QRadioButton::clicked, this, setting);
    connect(rgZaksiegowane, &QRadioButton::clicked, this, setting);
    connect(rgNiezaksiegowane, &QRadioButton::clicked, this, setting);
    for (QDateEdit* date : {EDataOd, EDataDo}) {
        connect(date, &QDateEdit::dateChanged, this, setting);
        connect(date, &QDateEdit::editingFinished, this, setting);
    }
    connect(BSumowanie, &QPushButton::clicked, this, [this] { RunHandler([this] { Sumuj(); }); });
    connect(BDrukuj, &QPushButton::clicked, this, [this] { RunHandler([this] { BDrukujClick(); }); });
    connect(IndentDrzewa, &QSlider::valueChanged, this, [this](int value) {
        UstawTytul();
        FT->setIndentation(value);
        for (int c = 0; c < FT->columnCount(); ++c)
            FT->resizeColumnToContents(c);
    });
    auto* sum = new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), this);
    connect(sum, &QShortcut::activated, BSumowanie, &QPushButton::click);
    auto* print = new QShortcut(QKeySequence(QStringLiteral("Ctrl+D")), this);
    connect(print, &QShortcut::activated, BDrukuj, &QPushButton::click);
    resize(900, 600);
}

// The parameters go with the form (TFFormatka deletes those of its key).
TFSumowanieZapisow::~TFSumowanieZapisow() = default;

void TFSumowanieZapisow::CzytajRejestr()
{
    if (!DataM || !DataM->BrowseConnection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    auto row = DataM->BrowseConnection->Query(QStringLiteral("select wariant_vat7, nazwa from KP_rejestr_vat where ID = :id"),
                                              {{QStringLiteral("id"), IDRejestru}});
    if (!row || row->AtEnd())
        return;
    WariantVAT7 = row->Value(0).toInt();
    NazwaRejestru = row->Value(1).toString();
    if (WariantVAT7 == 1)
        Rodzaj = RodzajZestawienia::Sprzedaz;
    else if (WariantVAT7 == 4 || WariantVAT7 == 5)
        Rodzaj = BNalezny->isChecked() ? RodzajZestawienia::Nalezny : RodzajZestawienia::Naliczony;
    else
        Rodzaj = RodzajZestawienia::Naliczony;
}

void TFSumowanieZapisow::UstawOkres()
{
    const int year = MiesiacAktualny.Rok, month = MiesiacAktualny.Miesiac;
    if (TAktualnaFirma::KwartalnyVAT != 0 && (IDRejestru > 0 || TrybZbiorowy > 0) &&
        TAktualnaFirma::VATDrukujMiesiecznie == 0) {
        EDataOd->setDate(TDataCzas::KwartalVATStart(year, month).Date());
        EDataDo->setDate(TDataCzas::NextKwartalStart(year, month).Date().addDays(-1));
    } else {
        const QDate first(year, month, 1);
        EDataOd->setDate(first);
        EDataDo->setDate(first.addMonths(1).addDays(-1));
    }
}

int TFSumowanieZapisow::Uklad() const
{
    return rgUkladPoziomy->isChecked() ? 1 : rgUkladPionowy->isChecked() ? 2 : 0;
}

int TFSumowanieZapisow::StronaVAT() const
{
    return BNalezny->isChecked() ? 1 : BNaliczony->isChecked() ? 2 : 0;
}

int TFSumowanieZapisow::JakieSumowac() const
{
    return rgZaksiegowane->isChecked() ? 1 : rgNiezaksiegowane->isChecked() ? 2 : 0;
}

QDate TFSumowanieZapisow::DataOd() const
{
    return EDataOd->date();
}

QDate TFSumowanieZapisow::DataDo() const
{
    return EDataDo->date();
}

UstawieniaSumowania TFSumowanieZapisow::Ustawienia() const
{
    return {Rodzaj, quint8(Uklad()), quint8(StronaVAT()), quint8(JakieSumowac()), DataOd(), DataDo()};
}

QString TFSumowanieZapisow::OpisZestawienia() const
{
    return QStringLiteral("Firma ") + TAktualnaFirma::NazwaPelna + QStringLiteral(", rejestr ") + NazwaRejestru +
           QStringLiteral(", okres od ") + DataOd().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" do ") +
           DataDo().toString(QStringLiteral("dd.MM.yyyy"));
}

void TFSumowanieZapisow::UstawTytul()
{
    setWindowTitle(OpisZestawienia());
}

void TFSumowanieZapisow::showEvent(QShowEvent* event)
{
    TFFormatka::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TFSumowanieZapisow::FormShow()
{
    EDataOd->setFocus();
    UstawTytul();
    RunHandler([this] { Sumuj(); });
}

void TFSumowanieZapisow::Sumuj()
{
    if (!GVAT->isHidden())
        Rodzaj = BNaliczony->isChecked() ? RodzajZestawienia::Naliczony : RodzajZestawienia::Nalezny;
    const UstawieniaSumowania settings = Ustawienia();
    if (settings == OstatnieUstawienia)
        return;
    TWaitCursor wait;
    WykonajZestawienie();
    switch (Rodzaj) {
    case RodzajZestawienia::Sprzedaz: KategorieSprzedaz(); break;
    case RodzajZestawienia::Nalezny: KategorieNalezny(); break;
    case RodzajZestawienia::Naliczony: KategorieNaliczony(); break;
    case RodzajZestawienia::Brak: break;
    }
    ZamknijZbiory();
    // Stored only now: a run that failed is tried again by the same settings.
    OstatnieUstawienia = settings;
    mTylkoStawki->setEnabled(Uklad() == 2);
    UstawAtrybutyWezlow();
    PokazWybranyPoziom();
    THT::UkryjKolumnyZWartosciaZero(FT, kFormat);
    for (int c = 0; c < FT->columnCount(); ++c)
        if (!FT->isColumnHidden(c))
            FT->resizeColumnToContents(c);
    const QSignalBlocker quiet(IndentDrzewa);
    IndentDrzewa->setValue(FT->indentation());
}

void TFSumowanieZapisow::WykonajZestawienie()
{
    const int sign = JakieSumowac() == 2 ? -1 : 1;
    const int marker = TrybZbiorowy != 0 ? 6 : 2;
    FT->clear();
    THT::ZerujTagi(FT);
    Zbiory.clear();
    if (Rodzaj == RodzajZestawienia::Brak)
        return;
    if (!DataM || !DataM->BrowseConnection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    const QString od = DataOd().toString(Qt::ISODate), doDnia = DataDo().toString(Qt::ISODate);
    // Every argument bound: the sign makes the owner negative for the buffer.
    if (Rodzaj == RodzajZestawienia::Nalezny) {
        Zbiory = dormo::db::ExecProcSets(*DataM->BrowseConnection, QStringLiteral("KP_RP_RejestrVATNalezny"),
                                         {sign * TAktualnaFirma::ID, od, doDnia, IDRejestru});
    } else {
        const QVariant side =
            TrybZbiorowy != 0 ? QVariant(Rodzaj == RodzajZestawienia::Sprzedaz ? 1 : 2) : QVariant();
        Zbiory = dormo::db::ExecProcSets(*DataM->BrowseConnection, QStringLiteral("KP_VAT_RejestrRaport"),
                                         {sign * (TrybZbiorowy != 0 ? TAktualnaFirma::ID : IDRejestru), side, od,
                                          doDnia, marker, TAktualnyUzytkownik::ID, QVariant()});
    }
    // Sets 4 to 7; the first three are not read.
    if (Zbiory.size() < 7)
        throw Exception(QStringLiteral("Procedura sumowania rejestru VAT zwróciła %1 zbiorów zamiast 7")
                            .arg(Zbiory.size()));
    dsDrzewoPionowe = Zbiory[3];
    dsDrzewoPoziome = Zbiory[4];
    dsKategorie1 = Zbiory[5];
    dsKategorie2 = Zbiory[6];
}

void TFSumowanieZapisow::ZamknijZbiory()
{
    Zbiory.clear();
    dsDrzewoPionowe = {};
    dsDrzewoPoziome = {};
    dsKategorie1 = {};
    dsKategorie2 = {};
}

void TFSumowanieZapisow::legend(const QString& text, const QColor& colour, int style, bool bullet)
{
    TFormTools::REAddLine(reLegenda, text, colour, style);
    if (bullet) {
        QTextCursor cursor(reLegenda->document()->lastBlock());
        cursor.createList(QTextListFormat::ListDisc);
    }
}

void TFSumowanieZapisow::BudujDrzewoStawek()
{
    const bool vertical = Uklad() == 2;
    const QColor plain = reLegenda->palette().color(QPalette::WindowText);
    QList<THT::TKolumna> columns;
    QList<int> widths;
    QStringList values;
    QStringList notes;
    if (vertical) {
        if (Rodzaj == RodzajZestawienia::Naliczony) {
            columns = {{QStringLiteral("Opis"), THT::KolumnaOpisu, {}}};
            widths = {200};
            for (const char* kind : {"C", "P", "B"})
                for (const char* what : {"Netto", "VAT"}) {
                    const QString key = QString::fromLatin1(what) + QString::fromLatin1(kind);
                    columns.append({QStringLiteral("%1 [%2]").arg(QString::fromLatin1(what), QString::fromLatin1(kind)),
                                    THT::KolumnaKwoty, key});
                    widths << 80;
                    values << key;
                }
        } else {
            columns = {{QStringLiteral("Opis"), THT::KolumnaOpisu, {}},
                       {QStringLiteral("Netto"), THT::KolumnaKwoty, QStringLiteral("Netto")},
                       {QStringLiteral("VAT"), THT::KolumnaKwoty, QStringLiteral("VAT")}};
            widths = {300, 90, 90};
            values = {QStringLiteral("Netto"), QStringLiteral("VAT")};
        }
    } else {
        const Pary* amounts = &kPoziomeSprzedaz;
        qsizetype count = kPoziomeSprzedaz.size();
        if (Rodzaj == RodzajZestawienia::Naliczony)
            count = kPoziomeSprzedaz.size() - 2; // up to "TF", without "WDT" and "OO"
        else if (Rodzaj == RodzajZestawienia::Nalezny) {
            amounts = DataOd() >= kOd2015 ? &kPoziomeNalezny2015 : &kPoziomeNaleznyWczesniej;
            count = amounts->size();
        }
        columns = {{QStringLiteral("Opis"),
                    Rodzaj == RodzajZestawienia::Naliczony ? THT::KolumnaOpisuSzeroka : THT::KolumnaOpisu,
                    {}}};
        widths = {400};
        for (qsizetype i = 0; i < count; ++i) {
            columns.append({(*amounts)[i].first, THT::KolumnaKwoty, (*amounts)[i].second});
            widths << 80;
            values << (*amounts)[i].second;
        }
    }
    THT::AddColumns(FT, columns, widths);
    THT::ZerujTagi(FT);

    reLegenda->clear();
    legend(QStringLiteral("Uwaga"), Qt::red, TFormTools::fsBold, true);
    legend(QStringLiteral("Pokazano tylko stawki, dla których wartość kwot netto lub VAT jest różna od zera."), plain, 0);
    const QString receipts = QStringLiteral("Układ poziomy nie obejmuje faktur do paragonów");
    if (vertical) {
        if (Rodzaj == RodzajZestawienia::Sprzedaz)
            legend(QStringLiteral("Pozycje \"Faktury do paragonów\" i \"Kor. f-r do parag.\" nie wchodzą do sumowania "
                                  "\"RAZEM\""),
                   Qt::black, TFormTools::fsBold);
        if (Rodzaj == RodzajZestawienia::Naliczony) {
            legend(QStringLiteral("Oznaczenia kolumn"), Qt::red, TFormTools::fsBold, true);
            legend(QStringLiteral("[C] - odliczenie całkowite"), plain, 0);
            legend(QStringLiteral("[P] - odliczenie proporcjonalne"), plain, 0);
            legend(QStringLiteral("[B] - bez odliczenia"), plain, 0);
        }
    } else if (Rodzaj == RodzajZestawienia::Sprzedaz) {
        legend(receipts, Qt::black, TFormTools::fsBold);
    } else if (Rodzaj == RodzajZestawienia::Naliczony) {
        legend(receipts, plain, 0);
        legend(QStringLiteral("Kwoty w układzie poziomym nie uwzględniają współczynników odliczenia VAT"), Qt::black,
               TFormTools::fsBold);
    } else {
        legend(receipts, plain, 0);
        legend(QStringLiteral("C2.12 - dostawa towarów, dla której podatnikiem jest nabywca."), plain, 0);
    }
    legend(QStringLiteral("Uwzględniono tylko dokumenty ") +
               (JakieSumowac() == 2 ? rgNiezaksiegowane->text() : rgZaksiegowane->text()).remove(u'&') +
               (vertical ? QStringLiteral(" ze wskazaną datą obowiązku podatkowego") : QString()),
           plain, 0);
    if (vertical && DataOd() >= kOd2015) {
        legend(QStringLiteral("\"Dostawa RC\" oznacza sprzedaż, dla której płatnikiem jest nabywca."), plain, 0);
        legend(QStringLiteral("\"OO\" oznacza sprzedaż wykazywaną przez sprzedawcę, dla której płatnikiem jest nabywca."),
               plain, 0);
    }

    THT::TKonfiguracja config;
    for (const QString& value : values)
        config.Wartosci.append({value, value});
    THT::CreateTree(FT, vertical ? dsDrzewoPionowe : dsDrzewoPoziome, nullptr, config);
}

void TFSumowanieZapisow::DolaczKategorie(int itemId, const dormo::db::RowSet& rows,
                                         const QList<QPair<QString, QString>>& values, int fvDoPar)
{
    QTreeWidgetItem* node = THT::FindNodeByItemID(FT, itemId);
    if (!node)
        return;
    THT::TKonfiguracja config;
    config.Parent = QStringLiteral("ID_Korzenia");
    config.Caption = QStringLiteral("Nazwa");
    config.Wartosci = values;
    std::function<bool(const QVariantList&)> filter;
    if (fvDoPar >= 0) {
        const int column = THT::KolumnaZbioru(rows, QStringLiteral("CZY_FV_DO_PAR"));
        if (column < 0)
            throw Exception(QStringLiteral("CZY_FV_DO_PAR: Field not found"));
        filter = [column, fvDoPar](const QVariantList& row) { return row.value(column).toInt() == fvDoPar; };
    }
    THT::CreateTree(FT, rows, node, config, filter);
}

namespace {

// Each value under the column of its own key. Vertical: a VAT value ("V…") under "VAT", any other
// under "Netto", input VAT with the deduction kind's letter. Horizontal: the column named by the
// value, or by "N" and the value; input VAT without the letter. A value whose key the tree has no
// column of is left out.
Pary kluczeWartosci(const QTreeWidget* tree, const QStringList& values, bool vertical, bool input)
{
    QStringList keys;
    for (int c = 1; c < tree->columnCount(); ++c)
        keys << THT::ColumnKey(tree, c);
    Pary pairs;
    for (const QString& value : values) {
        QString key;
        if (vertical) {
            key = value.startsWith(u'V') ? QStringLiteral("VAT") : QStringLiteral("Netto");
            if (input)
                key += value.right(1);
        } else {
            const QString base = input ? value.chopped(1) : value;
            key = keys.contains(base) ? base : QStringLiteral("N") + base;
        }
        if (keys.contains(key))
            pairs.append({key, value});
    }
    return pairs;
}

} // namespace

void TFSumowanieZapisow::KategorieSprzedaz()
{
    BudujDrzewoStawek();
    if (Uklad() == 2) {
        // The invoices to receipts hang under their own branches (13 and 23).
        const struct
        {
            const dormo::db::RowSet* rows;
            int branch;
            int fv;
        } passes[] = {{&dsKategorie1, 11, 0}, {&dsKategorie2, 21, 0}, {&dsKategorie1, 13, 1}, {&dsKategorie2, 23, 1}};
        for (const auto& pass : passes)
            for (int index = 1; index <= 19; ++index)
                DolaczKategorie(pass.branch * 100 + index, *pass.rows,
                                kluczeWartosci(FT, wartosciIndeksu(index, {QString()}), true, false), pass.fv);
    } else {
        const Pary values = kluczeWartosci(FT, listaSprzedazPoziomo(), false, false);
        DolaczKategorie(1000, dsKategorie1, values, 0);
        DolaczKategorie(2000, dsKategorie2, values, 0);
    }
    THT::CleanTree(FT);
}

void TFSumowanieZapisow::KategorieNalezny()
{
    BudujDrzewoStawek();
    const bool od2015 = DataOd() >= kOd2015;
    const QStringList values = listaNaleznego(od2015);
    if (Uklad() == 2) {
        for (int g = 0; g < values.size() / 2; ++g) {
            const Pary pairs = kluczeWartosci(FT, values.mid(2 * g, 2), true, false);
            DolaczKategorie(1101 + g, dsKategorie1, pairs);
            DolaczKategorie(2101 + g, dsKategorie2, pairs);
        }
    } else {
        const Pary pairs = kluczeWartosci(FT, values, false, false);
        DolaczKategorie(1000, dsKategorie1, pairs);
        DolaczKategorie(2100, dsKategorie2, pairs);
    }
    THT::CleanTree(FT);
}

void TFSumowanieZapisow::KategorieNaliczony()
{
    BudujDrzewoStawek();
    if (Uklad() == 2) {
        const QStringList kinds{QStringLiteral("C"), QStringLiteral("P"), QStringLiteral("B")};
        for (const auto& [rows, branch] : {std::pair{&dsKategorie1, 11}, std::pair{&dsKategorie2, 21}})
            for (int index = 1; index <= 19; ++index)
                DolaczKategorie(branch * 100 + index, *rows, kluczeWartosci(FT, wartosciIndeksu(index, kinds), true, true));
    } else {
        for (const auto& [kind, branch] : {std::pair{"C", 1}, std::pair{"P", 2}, std::pair{"B", 4}}) {
            const Pary pairs = kluczeWartosci(FT, listaX(QString::fromLatin1(kind)), false, true);
            DolaczKategorie(branch * 10000 + 1000, dsKategorie1, pairs);
            DolaczKategorie(branch * 10000 + 2000, dsKategorie2, pairs);
        }
    }
    THT::CleanTree(FT);
}

void TFSumowanieZapisow::UstawAtrybutyWezlow()
{
    for (QTreeWidgetItemIterator it(FT); *it; ++it) {
        QTreeWidgetItem* node = *it;
        const int level = THT::Poziom(node);
        QFont font = FT->font();
        font.setUnderline(level == 0);
        for (int c = 0; c < FT->columnCount(); ++c) {
            node->setForeground(c, kolorPoziomu(level));
            node->setFont(c, font);
        }
    }
}

void TFSumowanieZapisow::PokazPoziom(QAction* item)
{
    Poziom = TagOf(item);
    PokazWybranyPoziom();
}

void TFSumowanieZapisow::PokazWybranyPoziom()
{
    const bool vertical = Uklad() == 2;
    int level = 0;
    switch (Poziom) {
    case 0: level = -1; break;
    case 1: level = vertical ? 4 : 2; break;
    case 2: level = vertical ? 3 : 1; break;
    case 3: level = 1; break;
    default: return;
    }
    THT::RozwinPoziomDrzewa(FT, true, level);
}

// ---- printout

void TFSumowanieZapisow::BDrukujClick()
{
    UstawTytul();
    FT->hide();
    FT->setFont(lbIDFormatki->font());
    const auto restore = qScopeGuard([this] {
        FT->setFont(font());
        FT->show();
    });
    Drukuj();
}

void TFSumowanieZapisow::Drukuj()
{
    for (int c = 0; c < FT->columnCount(); ++c)
        if (!FT->isColumnHidden(c))
            FT->resizeColumnToContents(c);
    QList<int> widths;
    int width = 0;
    for (int c = 0; c < FT->columnCount(); ++c) {
        widths << THT::UstalIloscZnakow(FT, c);
        width += widths.last();
    }
    const int indent = THT::UstalIloscZnakow(FT->font(), FT->indentation());

    TFWyniki& results = ResultsWindow();
    QTextEdit* memo = results.Memo;
    DrukujNaglowek(memo, width);
    DrukujKolumny(memo, widths);
    for (QTreeWidgetItem* node : THT::WidoczneWezly(FT)) {
        if (THT::Stan(node) == 1)
            continue;
        const int level = THT::Poziom(node);
        THT::TLinia line;
        line.Pogrubiona = line.OdstepPrzed = level <= 1;
        const QString text = node->text(0);
        const int pad = std::max(0, int(widths.value(0) - text.size() - level * indent));
        line.Komorki.append({text + QString(pad, u'.'), widths.value(0)});
        for (int c = 1; c < FT->columnCount(); ++c)
            line.Komorki.append({node->text(c), widths[c]});
        THT::PrintLine(memo, line);
    }
    DrukujStopke(memo, width);
    QFont memoFont = memo->font();
    if (FT->font().pointSize() > 0)
        memoFont.setPointSize(FT->font().pointSize());
    else
        memoFont.setPixelSize(FT->font().pixelSize());
    memo->setFont(memoFont);

    // Landscape for the wide layout only, and for this report only.
    results.PrintLandscape = Uklad() == 1;
    results.setWindowTitle(OpisZestawienia());
    results.Panel1->show();
    const auto reset = qScopeGuard([&results] { results.PrintLandscape = false; });
    results.ShowResults();
}

void TFSumowanieZapisow::DrukujNaglowek(QTextEdit* memo, int width)
{
    const QColor colour = memo->palette().color(QPalette::WindowText);
    memo->clear();
    TFormTools::REAddLine(memo, QString(width, u'='), colour);
    TFormTools::REAddLine(memo, QStringLiteral("Firma   :\t") + TAktualnaFirma::NazwaPelna, colour);
    TFormTools::REAddLine(memo, QStringLiteral("Rejestr :\t") + NazwaRejestru, colour);
    TFormTools::REAddLine(memo, QStringLiteral("Okres od ") + DataOd().toString(QStringLiteral("dd.MM.yyyy")) +
                                    QStringLiteral(" do ") + DataDo().toString(QStringLiteral("dd.MM.yyyy")),
                          colour);
    TFormTools::REAddLine(memo, QString(width, u'='), colour);
    TFormTools::REAddLine(memo, QString(), colour);
}

void TFSumowanieZapisow::DrukujKolumny(QTextEdit* memo, const QList<int>& widths)
{
    THT::TLinia line;
    for (int c = 0; c < FT->columnCount(); ++c)
        line.Komorki.append({FT->headerItem()->text(c), c == 0 ? -widths[c] : widths[c]});
    THT::PrintLine(memo, line);
}

void TFSumowanieZapisow::DrukujStopke(QTextEdit* memo, int width)
{
    const QColor colour = memo->palette().color(QPalette::WindowText);
    TFormTools::REAddLine(memo, QString(width, u'-'), colour);
    for (QTextBlock block = reLegenda->document()->begin(); block.isValid(); block = block.next())
        TFormTools::REAddLine(memo, QStringLiteral("\r\n") + block.text(), colour);
}

void PokazSumowanieZapisow(QWidget* owner)
{
    auto* window = new TFSumowanieZapisow(owner);
    FSumowanieZapisow = window;
    // The window is freed when it closes.
    const auto free = qScopeGuard([window] { delete window; });
    window->ShowModal();
}

#include "moc_SumowanieZapisow.cpp"
