#include "dormo/declarations/FormularzDeklaracji.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dormo/core/MainFormHooks.h"
#include "dormo/framework/PageView.h"
#include "platform/base/MsgBox.h"
#include "platform/forms/FormPrint.h"
#include "platform/forms/SilnikFormularzy.h"

using dormo::forms::FieldDefinition;
using dormo::forms::FieldKind;
using dormo::forms::TSilnikFormularzy;

namespace {

// Computed positions are tinted; a value typed over one by hand is shown in bold.
const char* const kObliczane = "QLineEdit { background: #fff6d5; }";
const char* const kNadpisane = "QLineEdit { background: #fff6d5; font-weight: bold; }";

QString kluczPola(int modul, const QString& nazwa) { return QString::number(modul) + u'\n' + nazwa; }

QPushButton* nowyPrzycisk(QWidget* parent, const char* nazwa, const QString& tekst)
{
    auto* b = new QPushButton(tekst, parent);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFFormularzDeklaracji::TFFormularzDeklaracji(TSilnikFormularzy& silnik, QWidget* owner)
    : TFFormatka(owner), m_silnik(silnik)
{
    setObjectName(QStringLiteral("FFormularzDeklaracji"));
    const auto& moduly = m_silnik.Modules();
    setWindowTitle(moduly.empty() ? QStringLiteral("Deklaracja")
                                  : QStringLiteral("Deklaracja ") + moduly.front().form->formCode);
    LName->setText(windowTitle());
    SetSizeable(true);
    resize(1000, 700);

    auto* layout = new QVBoxLayout(Client);
    auto* narzedzia = new QHBoxLayout;
    bOblicz = nowyPrzycisk(Client, "bOblicz", QStringLiteral("Oblicz"));
    bSprawdz = nowyPrzycisk(Client, "bSprawdz", QStringLiteral("Sprawdź"));
    cbTrybAutomatyczny = new QCheckBox(QStringLiteral("Tryb automatyczny"), Client);
    cbTrybAutomatyczny->setObjectName(QStringLiteral("cbTrybAutomatyczny"));
    bPodglad = nowyPrzycisk(Client, "bPodglad", QStringLiteral("Podgląd"));
    bDrukuj = nowyPrzycisk(Client, "bDrukuj", QStringLiteral("Drukuj"));
    for (QWidget* w : std::initializer_list<QWidget*>{bOblicz, bSprawdz, cbTrybAutomatyczny, bPodglad, bDrukuj})
        narzedzia->addWidget(w);
    narzedzia->addStretch(1);
    layout->addLayout(narzedzia);

    auto* pionowy = new QSplitter(Qt::Vertical, Client);
    auto* poziomy = new QSplitter(Qt::Horizontal, pionowy);
    lbModuly = new QListWidget(poziomy);
    lbModuly->setObjectName(QStringLiteral("lbModuly"));
    stModuly = new QStackedWidget(poziomy);
    stModuly->setObjectName(QStringLiteral("stModuly"));
    poziomy->setStretchFactor(1, 4);
    auto* dol = new QWidget(pionowy);
    auto* dolLayout = new QVBoxLayout(dol);
    dolLayout->setContentsMargins(0, 0, 0, 0);
    tvKomunikaty = new QTreeWidget(dol);
    tvKomunikaty->setObjectName(QStringLiteral("tvKomunikaty"));
    tvKomunikaty->setRootIsDecorated(false);
    tvKomunikaty->setHeaderLabels({QStringLiteral("Typ"), QStringLiteral("Pole"), QStringLiteral("Komunikat"),
                                   QStringLiteral("Opis")});
    tvKomunikaty->setColumnWidth(0, 40);
    tvKomunikaty->setColumnWidth(1, 100);
    tvKomunikaty->setColumnWidth(2, 450);
    dolLayout->addWidget(tvKomunikaty);
    bAkcjaKomunikatu = nowyPrzycisk(dol, "bAkcjaKomunikatu", QString());
    bAkcjaKomunikatu->hide();
    dolLayout->addWidget(bAkcjaKomunikatu, 0, Qt::AlignLeft);
    pionowy->setStretchFactor(0, 3);
    pionowy->setStretchFactor(1, 1);
    layout->addWidget(pionowy, 1);

    zbudujNaglowek();
    for (int m = 0; m < int(moduly.size()); ++m)
        zbudujModul(m);
    lbModuly->setCurrentRow(moduly.empty() ? 0 : 1);
    stModuly->setCurrentIndex(lbModuly->currentRow());
    connect(lbModuly, &QListWidget::currentRowChanged, stModuly, &QStackedWidget::setCurrentIndex);

    // The answers besides "Zapisz", beside it in the bottom row.
    auto* dolnyRzad = qobject_cast<QHBoxLayout*>(Panel1->layout());
    bZapiszJakoNowa = nowyPrzycisk(Panel1, "bZapiszJakoNowa", QStringLiteral("Zapisz jako nową"));
    bZapiszJakoNowaIDrukuj = nowyPrzycisk(Panel1, "bZapiszJakoNowaIDrukuj", QStringLiteral("Zapisz jako nową i drukuj"));
    bZapiszIDrukuj = nowyPrzycisk(Panel1, "bZapiszIDrukuj", QStringLiteral("Zapisz i drukuj"));
    int miejsce = dolnyRzad ? dolnyRzad->count() - 2 : 0;
    for (QPushButton* b : {bZapiszIDrukuj, bZapiszJakoNowa, bZapiszJakoNowaIDrukuj}) {
        b->setFocusPolicy(Qt::NoFocus);
        if (dolnyRzad)
            dolnyRzad->insertWidget(miejsce++, b, 0, Qt::AlignTop);
    }
    connect(bZapiszJakoNowa, &QPushButton::clicked, this, [this] { PressModalButton(ZapiszJakoNowa, {}); });
    connect(bZapiszJakoNowaIDrukuj, &QPushButton::clicked, this, [this] { PressModalButton(ZapiszJakoNowaIDrukuj, {}); });
    connect(bZapiszIDrukuj, &QPushButton::clicked, this, [this] { PressModalButton(ZapiszIDrukuj, {}); });
    connect(bOblicz, &QPushButton::clicked, this, [this] { RunHandler([this] { bObliczClick(); }); });
    connect(bSprawdz, &QPushButton::clicked, this, [this] { RunHandler([this] { bSprawdzClick(); }); });
    connect(cbTrybAutomatyczny, &QCheckBox::clicked, this, [this] { RunHandler([this] { cbTrybAutomatycznyClick(); }); });
    connect(bPodglad, &QPushButton::clicked, this, [this] { RunHandler([this] { bPodgladClick(); }); });
    connect(bDrukuj, &QPushButton::clicked, this, [this] { RunHandler([this] { bDrukujClick(); }); });
    connect(tvKomunikaty, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        RunHandler([this, item] { tvKomunikatyDblClick(item); });
    });
    connect(tvKomunikaty, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        const QString tekst = item ? item->data(0, Qt::UserRole).toString() : QString();
        bAkcjaKomunikatu->setText(tekst);
        bAkcjaKomunikatu->setVisible(!tekst.isEmpty());
    });
    connect(bAkcjaKomunikatu, &QPushButton::clicked, this, [this] { RunHandler([this] { bAkcjaKomunikatuClick(); }); });

    cbTrybAutomatyczny->setChecked(automatyczny());
    ustawTryb();
    odswiezKomunikaty();
}

bool TFFormularzDeklaracji::automatyczny() const
{
    const auto& moduly = m_silnik.Modules();
    return moduly.empty() || moduly.front().Value(QStringLiteral("PTrybAutomatyczny")) != u"0";
}

void TFFormularzDeklaracji::zbudujNaglowek()
{
    auto* strona = new QWidget(stModuly);
    strona->setObjectName(QStringLiteral("tsNaglowek"));
    auto* siatka = new QGridLayout(strona);
    const auto& moduly = m_silnik.Modules();
    auto wartosc = [&](const char* nazwa) {
        return moduly.empty() ? QString() : moduly.front().Value(QString::fromLatin1(nazwa));
    };
    auto tekst = [&](const char* nazwa, const QString& etykieta, int wiersz) {
        auto* edytor = new QLineEdit(wartosc(nazwa), strona);
        edytor->setObjectName(QString::fromLatin1(nazwa));
        siatka->addWidget(new QLabel(etykieta, strona), wiersz, 0);
        siatka->addWidget(edytor, wiersz, 1);
        connect(edytor, &QLineEdit::textEdited, this, [this, nazwa](const QString& t) {
            if (!m_silnik.Modules().empty())
                m_silnik.SetValue(0, QString::fromLatin1(nazwa), t);
        });
        return edytor;
    };
    PNazwa = tekst("PNazwa", QStringLiteral("Nazwa deklaracji"), 0);
    POpis = tekst("POpis", QStringLiteral("Komentarz"), 1);
    PExtra = tekst("PExtra", QStringLiteral("Informacje dodatkowe"), 2);
    PWlasciwa = new QCheckBox(QStringLiteral("Deklaracja właściwa"), strona);
    PWlasciwa->setObjectName(QStringLiteral("PWlasciwa"));
    PWlasciwa->setChecked(wartosc("PWlasciwa").trimmed() == u"1");
    siatka->addWidget(PWlasciwa, 3, 1);
    connect(PWlasciwa, &QCheckBox::toggled, this, [this](bool zaznaczona) {
        if (!m_silnik.Modules().empty())
            m_silnik.SetValue(0, QStringLiteral("PWlasciwa"), zaznaczona ? QStringLiteral("1") : QStringLiteral("0"));
    });
    siatka->setRowStretch(4, 1);
    siatka->setColumnStretch(1, 1);
    stModuly->addWidget(strona);
    lbModuly->addItem(QStringLiteral("Nagłówek"));
}

void TFFormularzDeklaracji::zbudujModul(int modul)
{
    const TSilnikFormularzy::ModuleInstance& m = m_silnik.Modules()[size_t(modul)];
    m_pola.append(QHash<QString, QLineEdit*>());
    m_obliczane.append(QList<QLineEdit*>());
    auto* host = new QWidget(stModuly);
    host->setObjectName(QStringLiteral("tsModul%1").arg(modul));
    auto* widok = new TPageView(host, host->objectName());
    auto* tresc = new QVBoxLayout(widok->Content());
    QHash<QString, QGridLayout*> sekcje;
    auto sekcja = [&](const QString& tytul) {
        if (auto* s = sekcje.value(tytul))
            return s;
        auto* ramka = new QGroupBox(tytul, widok->Content());
        auto* s = new QGridLayout(ramka);
        s->setColumnStretch(2, 1);
        tresc->addWidget(ramka);
        sekcje.insert(tytul, s);
        return s;
    };
    auto wiersz = [&](QGridLayout* s, const FieldDefinition& f, const QString& nazwa) {
        const int r = s->rowCount();
        auto* pozycja = new QLabel(nazwa, s->parentWidget());
        auto* etykieta = new QLabel(f.label, s->parentWidget());
        QLineEdit* edytor = nullptr;
        if (f.kind == FieldKind::Wybor && !f.values.isEmpty()) {
            // A choice is picked from its enumeration; its text stays in the combo's own editor.
            auto* wybor = new QComboBox(s->parentWidget());
            wybor->setObjectName(QStringLiteral("cb") + nazwa);
            wybor->setEditable(true);
            wybor->addItems(f.values);
            edytor = wybor->lineEdit();
            edytor->setReadOnly(true);
            edytor->setText(m.Value(nazwa));
            s->addWidget(wybor, r, 2);
            connect(wybor, &QComboBox::textActivated, this, [this, modul, nazwa, edytor](const QString& tekst) {
                RunHandler([this, modul, nazwa, edytor, tekst] {
                    edytor->setText(tekst);
                    edytowano(modul, nazwa, edytor);
                });
            });
        } else {
            edytor = new QLineEdit(m.Value(nazwa), s->parentWidget());
            if (f.IsNumber())
                edytor->setAlignment(Qt::AlignRight);
            s->addWidget(edytor, r, 2);
        }
        edytor->setObjectName(nazwa);
        s->addWidget(pozycja, r, 0);
        s->addWidget(etykieta, r, 1);
        m_pola[modul].insert(nazwa, edytor);
        if (!f.formulaText.isEmpty()) {
            edytor->setStyleSheet(QString::fromLatin1(kObliczane));
            m_obliczane[modul].append(edytor);
        }
        connect(edytor, &QLineEdit::textEdited, this, [this, modul, nazwa, edytor] {
            RunHandler([this, modul, nazwa, edytor] { edytowano(modul, nazwa, edytor); });
        });
    };
    for (const FieldDefinition& f : m.definition->fields) {
        QGridLayout* s = sekcja(f.section);
        if (!f.table) {
            wiersz(s, f, f.name);
            continue;
        }
        // A table shows its rows and one more for the next.
        int wierszy = 0;
        while (m.index.contains(f.name + QStringLiteral("[%1]").arg(wierszy + 1)))
            ++wierszy;
        for (int i = 1; i <= wierszy + 1; ++i)
            wiersz(s, f, f.name + QStringLiteral("[%1]").arg(i));
    }
    // The form's own buttons: what they ask of the program goes through the engine's calls.
    if (!m.definition->buttons.empty()) {
        auto* przyciski = new QHBoxLayout();
        for (int b = 0; b < int(m.definition->buttons.size()); ++b) {
            const QString nazwa = m.definition->buttons[size_t(b)].name;
            auto* przycisk = new QPushButton(nazwa, widok->Content());
            przycisk->setObjectName(QStringLiteral("bPrzycisk%1_%2").arg(modul).arg(b));
            connect(przycisk, &QPushButton::clicked, this, [this, modul, b] {
                RunHandler([this, modul, b] {
                    if (!m_silnik.RunButton(modul, b))
                        MsgBox(QStringLiteral("Akcja przycisku nie jest dostępna w formularzu."),
                               QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
                    odswiezWartosci();
                    odswiezKomunikaty();
                });
            });
            przyciski->addWidget(przycisk);
        }
        przyciski->addStretch(1);
        tresc->addLayout(przyciski);
    }
    tresc->addStretch(1);
    stModuly->addWidget(host);
    auto* pozycja = new QListWidgetItem(m.definition->title.isEmpty() ? m.name : m.definition->title, lbModuly);
    pozycja->setData(Qt::UserRole, m.name);
}

QLineEdit* TFFormularzDeklaracji::Pole(int modul, const QString& nazwa) const
{
    return modul >= 0 && modul < m_pola.size() ? m_pola[modul].value(nazwa) : nullptr;
}

bool TFFormularzDeklaracji::Nadpisane(int modul, const QString& nazwa) const
{
    return m_nadpisane.contains(kluczPola(modul, nazwa));
}

void TFFormularzDeklaracji::edytowano(int modul, const QString& nazwa, QLineEdit* edytor)
{
    if (m_odswiezanie)
        return;
    const TSilnikFormularzy::ModuleInstance& m = m_silnik.Modules()[size_t(modul)];
    const int pole = m.definition->IndexOf(nazwa.left(nazwa.indexOf(u'[')));
    const FieldDefinition* f = pole >= 0 ? &m.definition->fields[size_t(pole)] : nullptr;
    QString tekst = edytor->text();
    // Amounts are shown and typed with a comma (a dot is taken too); the form keeps them with a dot.
    if (liczbowe(modul, nazwa))
        tekst.replace(u',', u'.').remove(u' ');
    m_silnik.SetValue(modul, nazwa, tekst);
    if (f && !f->formulaText.isEmpty()) {
        m_nadpisane.insert(kluczPola(modul, nazwa));
        edytor->setStyleSheet(QString::fromLatin1(kNadpisane));
        edytor->setToolTip(QStringLiteral("Wartość wpisana ręcznie"));
    }
    if (automatyczny()) {
        m_silnik.ComputeDependents(modul, nazwa);
        odswiezWartosci();
    }
}

bool TFFormularzDeklaracji::liczbowe(int modul, const QString& nazwa) const
{
    const TSilnikFormularzy::ModuleInstance& m = m_silnik.Modules()[size_t(modul)];
    const int pole = m.definition->IndexOf(nazwa.left(nazwa.indexOf(u'[')));
    return pole >= 0 && m.definition->fields[size_t(pole)].IsNumber();
}

void TFFormularzDeklaracji::odswiezWartosci()
{
    m_odswiezanie = true;
    const auto& moduly = m_silnik.Modules();
    for (int m = 0; m < m_pola.size() && m < int(moduly.size()); ++m)
        for (auto it = m_pola[m].constBegin(); it != m_pola[m].constEnd(); ++it) {
            QString wartosc = moduly[size_t(m)].Value(it.key());
            if (liczbowe(m, it.key()))
                wartosc.replace(u'.', u',');
            if (it.value()->text() != wartosc && !it.value()->hasFocus())
                it.value()->setText(wartosc);
        }
    m_odswiezanie = false;
}

void TFFormularzDeklaracji::odswiezKomunikaty()
{
    tvKomunikaty->clear();
    for (const dormo::forms::FormMessage& k : m_silnik.Messages()) {
        auto* item = new QTreeWidgetItem(tvKomunikaty, {k.type, k.field, k.text, k.description});
        // Only a message whose action the host knows offers its button.
        item->setData(0, Qt::UserRole, k.procedure.isEmpty() ? QString() : (k.button.isEmpty() ? k.procedure : k.button));
        item->setData(1, Qt::UserRole, k.procedure);
    }
}

void TFFormularzDeklaracji::ustawTryb()
{
    const bool sam = automatyczny();
    for (const auto& lista : m_obliczane)
        for (QLineEdit* e : lista)
            e->setReadOnly(sam);
}

void TFFormularzDeklaracji::bObliczClick()
{
    m_silnik.Compute();
    m_nadpisane.clear();
    for (const auto& lista : m_obliczane)
        for (QLineEdit* e : lista) {
            e->setStyleSheet(QString::fromLatin1(kObliczane));
            e->setToolTip(QString());
        }
    odswiezWartosci();
    odswiezKomunikaty();
}

void TFFormularzDeklaracji::bSprawdzClick()
{
    m_silnik.Check();
    // The official XML is checked against its schema as it is made.
    m_silnik.getXML(nullptr, 0);
    odswiezKomunikaty();
    int bledy = 0;
    for (const auto& k : m_silnik.Messages())
        if (k.type == u"E" || k.type == u"V")
            ++bledy;
    if (bledy == 0)
        MsgBox(QStringLiteral("Nie znaleziono błędów w deklaracji."), QStringLiteral("Informacja"),
               MB_OK | MB_ICONINFORMATION);
}

void TFFormularzDeklaracji::cbTrybAutomatycznyClick()
{
    if (!m_silnik.Modules().empty())
        m_silnik.SetValue(0, QStringLiteral("PTrybAutomatyczny"),
                          cbTrybAutomatyczny->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    ustawTryb();
}

void TFFormularzDeklaracji::bPodgladClick() { m_silnik.formsRunPrint(int(dormo::forms::PrintMode::Preview), QString()); }

void TFFormularzDeklaracji::bDrukujClick() { m_silnik.formsRunPrint(int(dormo::forms::PrintMode::Printer), QString()); }

void TFFormularzDeklaracji::tvKomunikatyDblClick(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const QString pole = item->text(1);
    for (int m = 0; m < m_pola.size(); ++m)
        if (QLineEdit* e = m_pola[m].value(pole)) {
            lbModuly->setCurrentRow(m + 1);
            e->setFocus();
            return;
        }
}

void TFFormularzDeklaracji::bAkcjaKomunikatuClick()
{
    QTreeWidgetItem* item = tvKomunikaty->currentItem();
    const QString akcja = item ? item->data(1, Qt::UserRole).toString() : QString();
    if (akcja.isEmpty())
        return;
    // A stored message names an action; only the form's own actions run, nothing else.
    if (!m_silnik.RunHostAction(akcja)) {
        MsgBox(QStringLiteral("Akcja \"%1\" nie jest dostępna w formularzu.").arg(akcja), QStringLiteral("Informacja"),
               MB_OK | MB_ICONINFORMATION);
        return;
    }
    odswiezWartosci();
    odswiezKomunikaty();
}

TFPodgladDeklaracji::TFPodgladDeklaracji(const TSilnikFormularzy& silnik, QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FPodgladDeklaracji"));
    setWindowTitle(QStringLiteral("Podgląd wydruku deklaracji"));
    LName->setText(windowTitle());
    SetSizeable(true);
    resize(800, 900);
    BOK->hide();
    BAnuluj->setText(QStringLiteral("Zamknij"));
    auto* layout = new QVBoxLayout(Client);
    auto* drukarka = new QPrinter(QPrinter::HighResolution);
    drukarka->setOutputFormat(QPrinter::PdfFormat);
    drukarka->setPageSize(QPageSize(QPageSize::A4));
    pvPodglad = new QPrintPreviewWidget(drukarka, Client);
    pvPodglad->setObjectName(QStringLiteral("pvPodglad"));
    // The printer lives as long as the view.
    connect(pvPodglad, &QObject::destroyed, [drukarka] { delete drukarka; });
    connect(pvPodglad, &QPrintPreviewWidget::paintRequested, this,
            [&silnik](QPrinter* p) { dormo::forms::PaintForm(silnik, *p); });
    layout->addWidget(pvPodglad);
    pvPodglad->updatePreview();
}

int PokazFormularzDeklaracji(TSilnikFormularzy& silnik)
{
    QWidget* glowne = MainFormHooks ? MainFormHooks->MainWindow() : nullptr;
    TFFormularzDeklaracji okno(silnik, glowne);
    const int wynik = okno.ShowModal();
    return wynik == mrOk ? 6 : wynik;
}

void PokazPodgladDeklaracji(const TSilnikFormularzy& silnik)
{
    QWidget* glowne = MainFormHooks ? MainFormHooks->MainWindow() : nullptr;
    TFPodgladDeklaracji okno(silnik, glowne);
    okno.ShowModal();
}

#include "moc_FormularzDeklaracji.cpp"
