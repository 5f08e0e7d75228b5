#include "dormo/partners/ParametryOpodatkowania.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/companies/CompanyFormRules.h"
#include "dormo/core/Globals.h"
#include "platform/db/ADOCommand.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/TaskDialog.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/quenta/EQuenta.h"

namespace {

template <class W> W* taxNamed(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QCheckBox* taxBox(QWidget* parent, const char* name, const QString& caption, const QString& hint = {})
{
    auto* b = taxNamed(new QCheckBox(caption, parent), name);
    if (!hint.isEmpty()) b->setToolTip(hint);
    return b;
}

QToolButton* taxInfoButton(QWidget* parent, const char* name, const QString& hint)
{
    auto* b = taxNamed(new QToolButton(parent), name);
    b->setText(QStringLiteral("i"));
    b->setToolTip(hint);
    return b;
}

int taxFlag(bool value)
{
    return value ? 1 : 0;
}

} // namespace

TFParametryOpodatkowania::TFParametryOpodatkowania(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FParametryOpodatkowania"));
    setWindowTitle(QStringLiteral("Sposób opodatkowania"));
    m_partnerId = GetParameter(QStringLiteral("IDUdzialowca")).toInt();

    auto* layout = new QVBoxLayout(Client);
    auto* form = new QFormLayout;
    ERok = taxNamed(new QSpinBox(Client), "ERok");
    // Rows reach up to next year: the coming year's method is set before it starts.
    ERok->setRange(2000, NajwyzszyRokHistorii());
    form->addRow(QStringLiteral("Rok"), ERok);
    layout->addLayout(form);

    const auto radioGroup = [this, layout](const char* boxName, const QString& caption,
                                           const QStringList& items, QButtonGroup*& group) {
        auto* gb = taxNamed(new QGroupBox(caption, Client), boxName);
        auto* v = new QVBoxLayout(gb);
        group = new QButtonGroup(gb);
        group->setObjectName(QString::fromLatin1(boxName + 2).prepend(QStringLiteral("rg")));
        for (int i = 0; i < items.size(); ++i) {
            auto* radio = new QRadioButton(items[i], gb);
            radio->setObjectName(group->objectName() + QString::number(i));
            group->addButton(radio, i);
            v->addWidget(radio);
        }
        layout->addWidget(gb);
        return gb;
    };
    gbRozliczeniePodatku = radioGroup(
        "gbRozliczeniePodatku", QStringLiteral("Rozliczanie podatku"),
        {QStringLiteral("Zasady ogólne"), QStringLiteral("Podatek zryczałtowany")}, rgRozliczeniePodatku);
    gbZasadyOgolne =
        radioGroup("gbZasadyOgolne", QStringLiteral(" Podatek dochodowy - zasady ogólne"),
                   {QStringLiteral("Standardowe stawki podatkowe"),
                    QStringLiteral("Standardowe stawki podatkowe bez uwzględniania kwoty wolnej od podatku"),
                    QStringLiteral("Podatek liniowy bez kwoty wolnej od podatku ")},
                   rgZasadyOgolne);

    cbZaliczkiKwartalne =
        taxBox(Client, "cbZaliczkiKwartalne", QStringLiteral("Zaliczki na podatek płacone kwartalnie"));
    cbRozliczajZeWspolmalzonkiem = taxBox(Client, "cbRozliczajZeWspolmalzonkiem",
                                          QStringLiteral("Rozliczenie roczne razem ze współmałżonkiem"));
    cbZaliczkiStale = taxBox(Client, "cbZaliczkiStale",
                             QStringLiteral("Zaliczki na podatek w stałej kwocie (metoda uproszczona)"));
    EZaliczkiStale = taxNamed(new TPBNumEdit(Client), "EZaliczkiStale");
    EZaliczkiStale->SetDecimals(0);
    EZaliczkiStale->setEnabled(false);
    auto* fixed = new QHBoxLayout;
    fixed->addWidget(cbZaliczkiStale);
    fixed->addWidget(EZaliczkiStale);
    fixed->addStretch();
    cbMalzonekMaUlgi =
        taxBox(Client, "cbMalzonekMaUlgi",
               QStringLiteral("Współmałżonek korzysta z odliczeń uwzględnianych w PIT/O lub PIT/D"));
    cbUKS = taxBox(Client, "cbUKS",
                   QStringLiteral("Stosuj w ciągu roku i przy rozliczeniu rocznym ulgę dla klasy średniej"));
    layout->addWidget(cbZaliczkiKwartalne);
    layout->addWidget(cbRozliczajZeWspolmalzonkiem);
    layout->addLayout(fixed);
    layout->addWidget(cbMalzonekMaUlgi);
    layout->addWidget(cbUKS);

    gbPIT0 = taxNamed(new QGroupBox(QStringLiteral(" PIT-0 "), Client), "gbPIT0");
    auto* pit0 = new QHBoxLayout(gbPIT0);
    cbPIT0PE = taxBox(gbPIT0, "cbPIT0PE", QStringLiteral("dla pracujących emerytów"),
                      QStringLiteral("PIT-0 dla pracujących emerytów"));
    cbPIT04D = taxBox(gbPIT0, "cbPIT04D", QStringLiteral("dla mających 4+ dzieci"),
                      QStringLiteral("PIT-0 dla osób mających 4 i wiecej dzieci"));
    cbPIT0OP = taxBox(gbPIT0, "cbPIT0OP", QStringLiteral("dla powracających z zagranicy"),
                      QStringLiteral("PIT-0 dla osób powracających z zagranicy"));
    for (QCheckBox* b : {cbPIT0PE, cbPIT04D, cbPIT0OP})
        pit0->addWidget(b);
    layout->addWidget(gbPIT0);

    cbRC_XS = taxBox(
        Client, "cbRC_XS",
        QStringLiteral("Zmień sposób opodatkowania od lipca do grudnia '22 na zasady ogólne wg skali PIT"));
    cbXL_XS = taxBox(
        Client, "cbXL_XS",
        QStringLiteral("Zmień sposób rocznego rozliczenia podatku dochodowego na rozliczanie wg skali"));
    cbBezKwotyWolnej = taxBox(Client, "cbBezKwotyWolnej", QStringLiteral("bez kwoty wolnej od podatku"));
    cbBezKwotyWolnej->hide();
    cbObnizO294 = taxBox(
        Client, "cbObnizO294",
        QStringLiteral("Obniż zaliczkę na podatek dochodowy wg skali w metodzie uproszczonej o 29,4%"));
    cbObnizO19 =
        taxBox(Client, "cbObnizO19",
               QStringLiteral("Obniż przychód (lub zaliczkę) o przysługującą część składki zdrowotnej "));
    for (QCheckBox* b : {cbRC_XS, cbXL_XS, cbBezKwotyWolnej, cbObnizO294, cbObnizO19})
        layout->addWidget(b);

    gbPITB = taxNamed(new QGroupBox(QStringLiteral(" PIT-B "), Client), "gbPITB");
    auto* pitb = new QHBoxLayout(gbPITB);
    cbPITBWgZestawienia = taxBox(gbPITB, "cbPITBWgZestawienia", {});
    sbPITBWgZestawienia =
        taxInfoButton(gbPITB, "sbPITBWgZestawienia", QStringLiteral("Informacja o zestwieniu dla PIT/B"));
    pitb->addWidget(cbPITBWgZestawienia, 1);
    pitb->addWidget(sbPITBWgZestawienia);
    layout->addWidget(gbPITB);

    gbPITOE = taxNamed(new QGroupBox(QStringLiteral(" PIT-O, część E"), Client), "gbPITOE");
    auto* pitoe = new QHBoxLayout(gbPITOE);
    cbPITOE = taxBox(gbPITOE, "cbPITOE",
                     QStringLiteral("Dochody udziałowca / małżonków uprawniają do ulgi na pierwsze dziecko"));
    sbPITOE = taxInfoButton(gbPITOE, "sbPITOE", QStringLiteral("Informacja o uldze na pierwsze dziecko"));
    pitoe->addWidget(cbPITOE, 1);
    pitoe->addWidget(sbPITOE);
    layout->addWidget(gbPITOE);

    cbTylkoPierwszaStawka =
        taxBox(Client, "cbTylkoPierwszaStawka",
               QStringLiteral("Stosuj tylko pierwszą stawkę podatkową w ciągu całego roku (do zaliczek)"));
    cbSamotnyRodzic = taxBox(Client, "cbSamotnyRodzic",
                             QStringLiteral("Rodzic samotnie wychowujący dziecko (podwójna kwota wolna)"));
    layout->addWidget(cbTylkoPierwszaStawka);
    layout->addWidget(cbSamotnyRodzic);
    layout->addStretch();

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
    ExecuteOnSave = true;
    BDokumentyPowiazane->hide();

    connect(ERok, &QSpinBox::valueChanged, this, [this] { RunHandler([this] { ERokChange(); }); });
    connect(rgRozliczeniePodatku, &QButtonGroup::idClicked, this,
            [this] { RunHandler([this] { rgRozliczeniePodatkuClick(); }); });
    connect(rgZasadyOgolne, &QButtonGroup::idClicked, this,
            [this] { RunHandler([this] { rgZasadyOgolneClick(); }); });
    for (QCheckBox* b : {cbZaliczkiStale, cbMalzonekMaUlgi})
        connect(b, &QCheckBox::clicked, this, [this] { RunHandler([this] { cbZaliczkiStaleClick(); }); });
    for (QCheckBox* b : {cbRC_XS, cbXL_XS})
        connect(b, &QCheckBox::clicked, this, [this, b] {
            RunHandler([this, b] {
                if (!b->isChecked()) cbBezKwotyWolnej->setChecked(false);
                updateVisibility();
            });
        });
    connect(sbPITBWgZestawienia, &QToolButton::clicked, this,
            [this] { RunHandler([this] { sbPITBWgZestawieniaClick(); }); });
    connect(sbPITOE, &QToolButton::clicked, this, [this] { RunHandler([this] { sbPITOEClick(); }); });
}

int TFParametryOpodatkowania::Forma() const
{
    return rgRozliczeniePodatku->checkedId();
}
int TFParametryOpodatkowania::Wariant() const
{
    return rgZasadyOgolne->checkedId();
}

bool TFParametryOpodatkowania::obnizO294Allowed() const
{
    return ERok->value() == 2022 && Forma() == 0 && (Wariant() == 0 || Wariant() == 1) &&
           cbZaliczkiStale->isChecked();
}

bool TFParametryOpodatkowania::obnizO19Allowed() const
{
    return ERok->value() >= 2022 && Forma() == 0 && Wariant() == 2;
}

void TFParametryOpodatkowania::updateVisibility()
{
    const int y = ERok->value();
    const int f = Forma();
    const int v = Wariant();
    cbZaliczkiStale->setVisible(y >= 2014);
    EZaliczkiStale->setVisible(y >= 2014);
    cbUKS->setVisible(y == 2022 && f == 0 && v == 0);
    gbPIT0->setVisible(y >= 2022);
    gbPITB->setVisible(y >= 2022);
    const bool rcxs = y == 2022 && f == 1;
    const bool xlxs = y == 2022 && f == 0 && v == 2;
    cbRC_XS->setVisible(rcxs);
    cbXL_XS->setVisible(xlxs);
    cbBezKwotyWolnej->setVisible((rcxs && cbRC_XS->isChecked()) || (xlxs && cbXL_XS->isChecked()));
    cbObnizO294->setVisible(obnizO294Allowed());
    cbObnizO19->setVisible(obnizO19Allowed());
    cbTylkoPierwszaStawka->setVisible(f >= 0 && y >= 2024);
    cbSamotnyRodzic->setVisible(y >= 2026 && f == 0 && v == 0);
}

void TFParametryOpodatkowania::ERokChange()
{
    updateVisibility();
    LName->setText(QStringLiteral("Rok ") + QString::number(ERok->value()));
}

void TFParametryOpodatkowania::rgRozliczeniePodatkuClick()
{
    const int f = Forma();
    gbZasadyOgolne->setEnabled(f == 0);
    if (f == 1) cbRozliczajZeWspolmalzonkiem->setChecked(false);
    cbRozliczajZeWspolmalzonkiem->setEnabled(f != 1 && Wariant() != 2);
    if (f == 0) {
        cbPITBWgZestawienia->setText(
            QStringLiteral("W PIT/B wstawiaj kwoty przychodów wynikające z odliczenia przysługujących ulg"));
        gbPITB->setTitle(QStringLiteral("PIT/B"));
    } else {
        cbPITBWgZestawienia->setText(QStringLiteral(
            "W PIT28/B wstawiaj kwoty przychodów wynikające z odliczenia przysługujących ulg"));
        gbPITB->setTitle(QStringLiteral("PIT28/B"));
    }
    updateVisibility();
}

void TFParametryOpodatkowania::rgZasadyOgolneClick()
{
    if (Wariant() == 2) {
        cbRozliczajZeWspolmalzonkiem->setChecked(false);
        cbRozliczajZeWspolmalzonkiem->setEnabled(false);
    } else {
        cbRozliczajZeWspolmalzonkiem->setEnabled(Forma() != 1);
    }
    updateVisibility();
}

void TFParametryOpodatkowania::cbZaliczkiStaleClick()
{
    EZaliczkiStale->setEnabled(cbZaliczkiStale->isChecked());
    updateVisibility();
}

void TFParametryOpodatkowania::sbPITBWgZestawieniaClick()
{
    static const QString reliefs =
        QStringLiteral(" kwoty przychodu wyliczone są jako suma przychodu pomniejszonego o ulgi wynikające z "
                       "przepisów Polskiego "
                       "Ładu.\r\nOznacza to, że przychód przypadający na udziałowca jest inny (na ogół "
                       "mniejszy) niż wynikający z "
                       "pomnożenia jego udziału przez przychody całej firmy.\r\nUżytkownik może wyłączyć "
                       "takie obliczanie kwoty "
                       "przychodu usuwając zaznaczanie tego pola, ale w tej sytuacji musi samodzielnie "
                       "zadbać o poprawne wypełnienie ");
    if (Forma() == 0)
        TaskMessageBox(MB_ICONINFORMATION,
                       QStringLiteral("W zestawieniu dochodów udziałowca dla załącznika PIT/B") + reliefs +
                           QStringLiteral("części D i E deklaracji PIT-36/PIT-36L."),
                       QStringLiteral("Sposób wypełnienia załącznika PIT/B deklaracji PIT-36 i PIT-36L"));
    else if (Forma() == 1)
        TaskMessageBox(MB_ICONINFORMATION,
                       QStringLiteral("W zestawieniu dochodów udziałowca dla załącznika PIT28/B") + reliefs +
                           QStringLiteral("części C i D deklaracji PIT-28"),
                       QStringLiteral("Sposób wypełnienia załącznika PIT28/B deklaracji PIT-28"));
}

void TFParametryOpodatkowania::sbPITOEClick()
{
    TaskMessageBox(
        MB_ICONINFORMATION,
        QStringLiteral(
            "Poprawne zaznaczenie tej opcji jest niezbędne do właściwego, automatycznego wypełnienia części "
            "E "
            "załącznika PIT/O począwszy od rozliczenia za 2022 rok. \r\nW ramach zmian przepisów o prawie do "
            "ulgi na "
            "dzieci wprowadzono limit kwotowy dochodów dla rodziców/rodzica uprawniający do naliczenia ulgi "
            "za "
            "pierwsze dziecko.\r\nW przypadku przekraczania tej kwoty ulga na pierwsze dziecko nie "
            "przysługuje, jeśli "
            "jest ono jedynym dzieckiem. W przypadku posiadania dwójki lub więcej dzieci, limitu kwotowego "
            "nie ma.;"
            "\r\nZe względu na to, że przychodów małżonka nie ma w bazie danych programu, należy je wyliczyć "
            "samodzielnie, a następnie, w razie spełniania kryterium dochodowego zaznaczyć opisywane pole."),
        QStringLiteral("Dotyczy sposobu wypełniania części E załącznika PIT/O"));
}

void TFParametryOpodatkowania::PrepareForm(bool /*prepare*/)
{
    m_loadedRC_XS = false;
    if (Mode == 1) {
        // The card's year as it stands in its edit, saved or not.
        int year = GetParameter(QStringLiteral("RokAktualny")).toInt();
        if (year == 0) year = int(MiesiacAktualny.Rok);
        ERok->setValue(year);
        cbPITBWgZestawienia->setChecked(year >= 2022);
        rgRozliczeniePodatku->button(0)->setChecked(true);
        rgZasadyOgolne->button(0)->setChecked(true);
    } else if (RowData) {
        const auto field = [this](const char* name) {
            return RowData->FieldByName(QString::fromLatin1(name));
        };
        const auto ticked = [&](const char* name) { return field(name)->AsInteger() != 0; };
        SetObjectID(field("ID")->AsInteger());
        m_partnerId = field("IDUdzialowca")->AsInteger();
        ERok->setValue(field("Rok")->AsInteger());
        const int f = field("Sposob_rozliczania_podatku")->AsInteger() - 1;
        if (f == 0 || f == 1) rgRozliczeniePodatku->button(f)->setChecked(true);
        const int v = ticked("liniowy_PD") ? 2 : ticked("Brak_wolnej") ? 1 : 0;
        rgZasadyOgolne->button(v)->setChecked(true);
        cbZaliczkiKwartalne->setChecked(ticked("PIT_kwartalny"));
        cbRozliczajZeWspolmalzonkiem->setChecked(ticked("rozliczenieWspolne"));
        const double fixedAdvance = field("KWOTA_PD_UPR")->AsFloat();
        EZaliczkiStale->SetValue(fixedAdvance);
        cbZaliczkiStale->setChecked(fixedAdvance > 0);
        cbMalzonekMaUlgi->setChecked(ticked("MalzonekMaUlgi"));
        cbUKS->setChecked(ticked("UKS"));
        cbPIT0OP->setChecked(ticked("PIT0OP"));
        cbPIT0PE->setChecked(ticked("PIT0PE"));
        cbPIT04D->setChecked(ticked("PIT04D"));
        cbPITOE->setChecked(ticked("PITOE"));
        m_loadedRC_XS = ticked("RC_XS");
        cbRC_XS->setChecked(m_loadedRC_XS);
        cbXL_XS->setChecked(ticked("XL_XS"));
        cbObnizO19->setChecked(ticked("ObnizO19"));
        cbObnizO294->setChecked(ticked("ObnizO294"));
        cbBezKwotyWolnej->setChecked(ticked("Brak_wolnej"));
        cbPITBWgZestawienia->setChecked(ticked("PITBWgZestawienia"));
        cbTylkoPierwszaStawka->setChecked(ticked("TylkoPierwszaStawka"));
        cbSamotnyRodzic->setChecked(ticked("SamotnyRodzic"));
    }
    rgRozliczeniePodatkuClick();
    rgZasadyOgolneClick();
    if (Mode != 1) {
        // The stored joint flag stands as loaded; only the form and the variant decide whether it may change.
        cbRozliczajZeWspolmalzonkiem->setEnabled(Forma() == 0 && Wariant() != 2);
    }
    cbZaliczkiStaleClick();
    ERokChange();
}

void TFParametryOpodatkowania::BOKClick()
{
    const int y = ERok->value();
    const int f = Forma();
    const int v = Wariant();
    try {
        // One row a year: also an edit may not move its row onto a year already defined.
        const QVariant taken = Connection()->Scalar(
            QStringLiteral(
                "select 1 from KP_HISTORIA_UDZIALOWCA where IDUdzialowca = :udzialowiec and Rok = :rok "
                "and ID <> :id"),
            {{QStringLiteral("udzialowiec"), m_partnerId},
             {QStringLiteral("rok"), y},
             {QStringLiteral("id"), Mode == 1 ? -1 : GetObjectID()}});
        if (!taken.isNull()) {
            ERok->setFocus();
            throw EQuenta(QStringLiteral("Rodzaj opodatkowania w tym roku został już określony"));
        }
        const bool pit0 = cbPIT0PE->isChecked() || cbPIT04D->isChecked() || cbPIT0OP->isChecked();
        // From 2022 the PIT/B box and the reliefs ticked should agree: either mismatch is saved only
        // when the user confirms it.
        if (y >= 2022 && !cbPITBWgZestawienia->isChecked() && pit0 &&
            MsgBox(
                QStringLiteral(
                    "Usunięcie zaznaczenia w polu \"W PIT/B wstawiaj kwoty wyliczone w 'Zestawieniu dla "
                    "PIT/B' z 'Zestawienia dochodów'\"\nwymaga samodzielnego zweryfikowania i skorygowania "
                    "wartości w sekcjach D i E deklaracji PIT-36/PIT-36L.\nCzy kontynuować?"),
                QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) != IDYES) {
            SetModalResult(mrNone);
            return;
        }
        if (y >= 2022 && cbPITBWgZestawienia->isChecked() && !pit0 &&
            MsgBox(QStringLiteral(
                       "W przypadku niekorzystania z ulg Polskiego Ładu pole wstawiania kwoty wyliczonej na "
                       "podstawie 'Zestawienia dla PIT/B' powinno pozostać niezaznaczone.Czy kontynuować?"),
                   QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) != IDYES) {
            SetModalResult(mrNone);
            return;
        }
        if (y < 2004 && v == 2) throw EQuenta(QStringLiteral("Podatek liniowy obowiązuje od roku 2004."));
        const bool uks = cbUKS->isVisibleTo(this) && cbUKS->isChecked();
        // The middle-class relief belongs to 2022 and to the tax scale of the general rules.
        if (uks && (y != 2022 || f > 0 || v > 0))
            throw EQuenta(
                QStringLiteral("Ulga dla klasy średniej może być stosowana tylko od 2022 roku,\r\ndla "
                               "działalności rozliczanej na zasadach ogólnych wg skali podatkowej"));
        // The relief also needs the partner whose row this is to settle ZUS on his own.
        if (uks) {
            const QVariant zus = Connection()->Scalar(
                QStringLiteral("select case when coalesce(ROZLICZAJ_ZUS, 0) = 0 then 0 else "
                               "coalesce(SPOSOB_ROZLICZANIA_ZUS, 0) end from KP_UDZIALOWIEC where ID = :id"),
                {{QStringLiteral("id"), m_partnerId}});
            if (zus.toInt() == 2)
                throw EQuenta(QStringLiteral(
                    "W przypadku korzystania z ulgi dla klasy średniej należy ustawić w danych "
                    "udziałowca samodzielny sposób rozliczania ZUS"));
        }
        // A changed taxation for the second half of 2022 must be repeated by hand in the partner's companies.
        if (cbRC_XS->isChecked() != m_loadedRC_XS)
            MsgBox(QStringLiteral(
                       "W związku ze zmianą sposobu opodatkowania na drugą połowę 2022 roku analogiczną "
                       "operację należy OBOWIĄZKOWO i SAMODZIELNIE przeprowadzić w firmach,\nw których "
                       "bieżący udziałowiec posiada udziały"),
                   QStringLiteral("Informacja"), MB_ICONINFORMATION);
        // The reduction boxes show only for the year, form and variant that allow them.
        cbObnizO294->setVisible(obnizO294Allowed());
        cbObnizO19->setVisible(obnizO19Allowed());
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
    }
}

void TFParametryOpodatkowania::ApplyChanges(TParameters* parameters)
{
    const int y = ERok->value();
    const int f = Forma();
    const int v = Wariant();
    const auto set = [parameters](const char* name, const QVariant& value) {
        parameters->ParamByName(QString::fromLatin1(name))->Value = value;
    };
    if (Mode == 2)
        set("parID", GetObjectID());
    else
        set("parIDUdzialowca", m_partnerId);
    const bool rcxs = y == 2022 && f == 1;
    const bool xlxs = y == 2022 && f == 0 && v == 2;
    const bool withoutFreeAmount = (rcxs && cbRC_XS->isChecked()) || (xlxs && cbXL_XS->isChecked());
    set("parRok", y);
    set("parSposob_rozliczania_podatku", f + 1);
    set("parBrak_wolnej",
        taxFlag((v == 1 && f == 0) || (withoutFreeAmount && cbBezKwotyWolnej->isChecked())));
    set("parliniowy_PD", taxFlag(v == 2 && f == 0));
    set("parPIT_kwartalny", taxFlag(cbZaliczkiKwartalne->isChecked()));
    set("parrozliczenieWspolne", taxFlag(cbRozliczajZeWspolmalzonkiem->isChecked() && f != 1));
    set("parKWOTA_PD_UPR", cbZaliczkiStale->isChecked() && y >= 2014 ? EZaliczkiStale->Value() : 0.0);
    set("parMalzonekMaUlgi", taxFlag(cbMalzonekMaUlgi->isChecked()));
    // The middle-class relief belongs to the scale of 2022 only; a tick left behind a hidden box
    // (another form or variant) is not stored.
    set("parUKS", taxFlag(cbUKS->isChecked() && y == 2022 && f == 0 && v == 0));
    const bool from2022 = y >= 2022;
    set("parPIT0OP", taxFlag(cbPIT0OP->isChecked() && from2022));
    set("parPIT0PE", taxFlag(cbPIT0PE->isChecked() && from2022));
    set("parPIT04D", taxFlag(cbPIT04D->isChecked() && from2022));
    set("parPITOE", taxFlag(cbPITOE->isChecked() && from2022));
    set("parPITBWgZestawienia", taxFlag(cbPITBWgZestawienia->isChecked() && from2022));
    set("parRC_XS", taxFlag(cbRC_XS->isChecked() && rcxs));
    // The yearly switch to the scale is a linear-tax switch: a variant changed away from linear drops it.
    set("parXL_XS", taxFlag(cbXL_XS->isChecked() && xlxs));
    set("parObnizO19", taxFlag(cbObnizO19->isChecked() && obnizO19Allowed()));
    set("parObnizO294", taxFlag(cbObnizO294->isChecked() && obnizO294Allowed()));
    set("parTylkoPierwszaStawka", taxFlag(cbTylkoPierwszaStawka->isChecked() && y >= 2024));
    set("parSamotnyRodzic", taxFlag(cbSamotnyRodzic->isChecked() && y >= 2026 && f == 0 && v == 0));
}

namespace {
QPointer<TFParametryOpodatkowania> FParametryOpodatkowaniaForm;
} // namespace

void RegisterTaxationForm()
{
    RegisterEditorClass<TFParametryOpodatkowania>(QStringLiteral("TFParametryOpodatkowania"),
                                                  FParametryOpodatkowaniaForm);
}

#include "moc_ParametryOpodatkowania.cpp"
