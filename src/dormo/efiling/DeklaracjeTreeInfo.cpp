#include "dormo/efiling/DeklaracjeTreeInfo.h"

#include <QFrame>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dormo/payroll/LevelColour.h"
#include "platform/base/MsgBox.h"

namespace {

struct TWyjasnienie
{
    const char* Kod;
    const char16_t* Tekst;
};

// Signing.
const TWyjasnienie kPodpisywanie[] = {
    {"01", u"Lista deklaracji, które zostaną podpisane"},
    {"02", u"Wyszczególnione deklaracje należą do typów, które nie istnieją w wersji elektronicznej.\r\nNależą do nich "
           u"wszelkie formularze obliczeniowe typu ZPIT-5, ZPIT-5L, formularze sumowań księgi i ryczałtu.  \r\nFormularzy "
           u"tych nie można podpisać ani podpisem elektronicznym, ani uwierzytelnić \r\ndochodem za rok ubiegły i powinny "
           u"one zostać wyłączone z listy deklaracji zaznaczonych do podpisania"},
    {"03", u"Wyszczególnione deklaracje nie mają wskazanego rodzaju podpisu/uwierzytelnienia, w związku z czym nie można "
           u"ich podpisać. \r\nWyboru rodzaju podpisu można dokonać w przeglądarce deklaracji używając przycisku "
           u"'Operacje deklaracji' przejść do 'Inne operacje na deklaracjach elektronicznych', \r\nnastępnie 'Zmień "
           u"rodzaj podpisu'"},
    {"04", u"Wyszczególnione deklaracje nie mają ustawionego znacznika, który oznacza deklarację właściwą, "
           u"\r\nostateczną, przeznaczoną do podpisania i wysłania do urzędu skarbowego. Żeby zmienić status deklaracji "
           u"\r\nna 'właściwą' należy użyć przycisku 'Operacje deklaracji', przejść do 'Inne operacje na deklaracjach "
           u"elektronicznych',\r\n następnie do 'Status deklaracji' i kliknąć 'Zaznacz deklarację jako właściwą...'"},
    {"05", u"Wyszczególnione deklaracje nie mają przypisanej osoby, która upoważniona jest do ich podpisywania podpisem "
           u"eleketronicznym. \r\nPrzypisanie takie powinno być dokonane w danych udziałowca lub firmy. Przenosi się ono "
           u"potem do tworzonych deklaracji. W przypadku, kiedy deklaracje już zostały sporządzone i użytkownik \r\nnie "
           u"chce ich przeliczać od nowa, można w przeglądarce deklaracji użyć przycisku 'Operacje deklaracji' przejść do "
           u"'Inne operacje na deklaracjach elektronicznych', \r\nnastępnie 'Przypisz osobę upoważnioną do podpisu "
           u"e-deklaracji'"},
    {"06", u"Wyszczególnione deklaracje nie mogą być podpisane przez zalogowanego użytkownika. Użytkownik może zmienić "
           u"przypisanie \r\nosoby upoważnionej do podpisania tych deklaracji z poziomu przeglądarki deklaracji. W tym "
           u"celu należy użyć przycisku \r\n'Operacje deklaracji' przejść do 'Inne operacje na deklaracjach "
           u"elektronicznych', \r\nnastępnie 'Przypisz osobę upoważnioną do podpisu e-deklaracji'. Dla nowotworzonych "
           u"deklaracji należy \r\nzweryfikować przypisanie osoby upoważnionej do podpisywania deklaracji w danych "
           u"udziałowca lub firmy.\r\nInformacja w kolumnie 'Podpisujący' o treści 'brak użytkownika o ID=' oznacza, że "
           u"użytkownik o tym identyfikatorze nie jest zarejestrowany w bazie i być może został wcześniej usunięty"},
    {"07", u"Wyszczególnione deklaracje nie mogą być podpisane, gdyż zostały już wysłane na serwer Ministerstwa "
           u"Finansów. \r\nAby móc ponownie je podpisać i ponownie wysłać, należy zmienić ich status. W tym celu należy "
           u"użyć przycisku \r\n'Operacje deklaracji' i kliknąć Zmień status zaznaczonych e-deklaracji na gotowe do "
           u"podpisania', co spowoduje ponowne \r\nwłączenie ich do procedury podpisywania i wysyłania deklaracji."},
    {"08", u"Wyszczególnione deklaracje nie mogą być podpisane, gdyż nie mają statusu 'Gotowe do podpisania'. \r\nAby "
           u"zmienić ten status  należy użyć przycisku 'Operacje deklaracji', i kliknąć 'Zmień status zaznaczonych "
           u"e-deklaracji na gotowe do podpisania'"},
    {"09", u"Wyszczególnione deklaracje są już podpisane i nie mogą być podpisane powtórnie. Jeśli chcesz usunąć "
           u"istniejący podpis i podpisać je ponownie, zmień najpierw status deklaracji na gotowe do podpisania"},
    {"10", u"Wyszczególnione deklaracje zostały zaimportowane przez program Velmo JPK. Ich podpisanie i wysłanie może "
           u"zostać wykonane wyłacznie w programie Velmo JPK"},
};

// Sending.
const TWyjasnienie kWysylanie[] = {
    {"1", u"Deklaracje prawidłowo podpisane, gotowe do wysłania na serwer testowy."},
    {"2", u"Deklaracje prawidłowo podpisane, gotowe do wysłania na serwer Ministerstwa Finansów."},
    {"3", u"Deklaracje, dla których nie określono, na który serwer mają zostać wysłane. Aby przypisać serwer, na który "
          u"mają być wysłane, należy użyć przycisku 'Operacje deklaracji', następnie  inne operacje na deklaracjach "
          u"elektronicznych, serwer docelowy i wybrać, na który serwer deklaracje mają być wysłane."},
    {"4", u"Deklaracje o niewłaściwym dla operacji wysyłania statusie - deklaracje niepodpisane."},
    {"5", u"Deklaracje, które nie podlegają systemowi e-deklaracji"},
};

// Receipt retrieval.
const TWyjasnienie kOdbior[] = {
    {"1", u"Deklaracje, które zostały wysłane na serwer testowy \r\ni możliwe jest podjęcie próby odebrania Urzędowego "
          u"Poświadczenia Odbioru."},
    {"2", u"Deklaracje, które zostały wysłane na serwer Ministerstwa Finansów \r\ni możliwe jest podjęcie próby "
          u"odebrania Urzędowego Poświadczenia Odbioru."},
    {"3", u"Deklaracje, dla których nie można odebrać UPO, gdyż nie zostały wysłane na żaden z serwerów."},
    {"4", u"Deklaracje, które zostały wysłane z błędami i błędy te uniemożliwiają ich przyjęcie przez serwer oraz "
          u"utworzenie i odebranie UPO."},
    {"5", u"Deklaracje, dla których UPO zostało już pobrane."},
};

template <size_t N>
QString znajdz(const TWyjasnienie (&tabela)[N], const QString& kod)
{
    for (const TWyjasnienie& w : tabela)
        if (kod == QLatin1String(w.Kod)) return QString::fromUtf16(w.Tekst);
    return {};
}

} // namespace

const QStringList& TFDeklaracjeTreeInfo::UkryteKolumny()
{
    static const QStringList kolumny = QStringLiteral("Status_KOD, Wlasciwa, ID_PODPISUJACEGO, ParentID, OriginID, "
                                                      "UdzialowiecFirma,E_DEKLARACJA,Wzorzec,RodzajPodpisu")
                                           .split(u',', Qt::SkipEmptyParts)
                                           .replaceInStrings(QStringLiteral(" "), QString());
    return kolumny;
}

QString TFDeklaracjeTreeInfo::Wyjasnienie(int tryb, const QString& kod)
{
    switch (tryb) {
    case 0: return znajdz(kPodpisywanie, kod);
    case 1: return znajdz(kWysylanie, kod);
    case 2: return znajdz(kOdbior, kod);
    default: return {};
    }
}

TFDeklaracjeTreeInfo::TFDeklaracjeTreeInfo(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FDeklaracjeTreeInfo"));
    setWindowTitle(QStringLiteral("Informacja"));
    Belka->hide();
    BOK->setText(QStringLiteral("OK"));
    stDataWprowadzenia->hide();

    auto* layout = new QVBoxLayout(Client);
    auto* panel = new QFrame(Client);
    panel->setObjectName(QStringLiteral("PanelKomunikatu"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setStyleSheet(QStringLiteral("#PanelKomunikatu { border: 1px solid palette(mid); border-radius: 6px; }"));
    auto* panelLayout = new QVBoxLayout(panel);
    lbKomunikat = new QLabel(panel);
    lbKomunikat->setObjectName(QStringLiteral("lbKomunikat"));
    lbKomunikat->setWordWrap(true);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    lbKomunikat->setFont(font);
    panelLayout->addWidget(lbKomunikat);
    layout->addWidget(panel);

    Drzewo = new QTreeWidget(Client);
    Drzewo->setObjectName(QStringLiteral("Drzewo"));
    Drzewo->setMinimumHeight(390);
    Drzewo->setRootIsDecorated(true);
    layout->addWidget(Drzewo, 1);
    connect(Drzewo, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node, int column) { RunHandler([&] { DrzewoClick(node, column); }); });
    resize(760, 560);
}

void TFDeklaracjeTreeInfo::UstawDane(const dormo::db::RowSet& rows)
{
    Drzewo->clear();
    m_fields.clear();
    const int idColumn = int(rows.columns.indexOf(QStringLiteral("ID")));
    const int parentColumn = int(rows.columns.indexOf(QStringLiteral("ParentID")));
    QList<int> shown;
    for (int c = 0; c < rows.columns.size(); ++c) {
        if (UkryteKolumny().contains(rows.columns[c], Qt::CaseInsensitive)) continue;
        shown << c;
        m_fields << rows.columns[c];
    }
    Drzewo->setColumnCount(int(shown.size()));
    Drzewo->setHeaderLabels(m_fields);
    // Level 1, the group rows: the window's colour behind white marks.
    const QList<TLevelColour> kolory{TLevelColour(1, Qt::white, palette().color(QPalette::Window))};

    QHash<QString, QTreeWidgetItem*> nodes;
    QList<std::pair<QTreeWidgetItem*, QString>> pending;
    for (const QVariantList& row : rows.rows) {
        auto* node = new QTreeWidgetItem;
        for (int i = 0; i < shown.size(); ++i)
            node->setText(i, row.value(shown[i]).toString());
        const QString key = idColumn >= 0 ? row.value(idColumn).toString() : QString();
        if (!key.isEmpty()) nodes.insert(key, node);
        pending.append({node, parentColumn >= 0 ? row.value(parentColumn).toString() : QStringLiteral("0")});
    }
    for (const auto& [node, parent] : pending) {
        QTreeWidgetItem* owner = parent == QLatin1String("0") ? nullptr : nodes.value(parent);
        if (owner) owner->addChild(node);
        else Drzewo->addTopLevelItem(node);
    }
    for (int i = 0; i < Drzewo->topLevelItemCount(); ++i) {
        QTreeWidgetItem* group = Drzewo->topLevelItem(i);
        for (const TLevelColour& kolor : kolory)
            if (kolor.Level == 1)
                for (int c = 0; c < Drzewo->columnCount(); ++c)
                    group->setBackground(c, kolor.Background);
        QFont bold = group->font(0);
        bold.setBold(true);
        group->setFont(0, bold);
    }
    Drzewo->expandAll();
    for (int c = 0; c < Drzewo->columnCount(); ++c)
        Drzewo->resizeColumnToContents(c);
}

void TFDeklaracjeTreeInfo::DrzewoClick(QTreeWidgetItem* node, int column)
{
    if (!node || column < 0 || column >= m_fields.size()) return;
    if (m_fields[column] != QLatin1String("Info")) return;
    const QString tekst = Wyjasnienie(Tryb, node->text(0).trimmed());
    // A declaration row has no explanation of its own.
    if (tekst.isEmpty()) return;
    MsgBox(tekst, QStringLiteral("Informacja"), MB_ICONINFORMATION);
}

#include "moc_DeklaracjeTreeInfo.cpp"
