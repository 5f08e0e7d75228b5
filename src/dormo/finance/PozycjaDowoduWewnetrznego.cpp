#include "dormo/finance/PozycjaDowoduWewnetrznego.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/WindowRegistry.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/ListaParametrow.h"

namespace {

constexpr int kUnitsKind = 17;

QWidget* row(QWidget* parent, QVBoxLayout* layout, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    layout->addWidget(panel);
    return panel;
}

} // namespace

double TFPozycjaDowoduWewnetrznego::ItemValue(int documentKind, double quantity, double price)
{
    return documentKind == 1 ? TAlgoTools::Round(quantity * price, 0.01) : price;
}

void TFPozycjaDowoduWewnetrznego::FillExtraKinds(QComboBox* combo)
{
    combo->clear();
    combo->addItem(QStringLiteral("brak"), 0);
    combo->addItem(QStringLiteral("Składki ZUS podatnika lub współpracownika zaliczone do KUP"), 1);
}

TFPozycjaDowoduWewnetrznego::TFPozycjaDowoduWewnetrznego(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FPozycjaDowoduWewnetrznego"));
    setWindowTitle(QStringLiteral("Dodawanie pozycji Dowodu Wewnętrznego"));
    auto* layout = new QVBoxLayout(Client);

    pnArtykul = row(Client, layout, "pnArtykul");
    auto* article = new QFormLayout(pnArtykul);
    article->setContentsMargins(0, 0, 0, 0);
    LArtykul = new QLabel(QStringLiteral("Nazwa"), pnArtykul);
    EArtykul = new QLineEdit(pnArtykul);
    EArtykul->setObjectName(QStringLiteral("EArtykul"));
    EArtykul->setMaxLength(100);
    article->addRow(LArtykul, EArtykul);

    pnJM = row(Client, layout, "pnJM");
    auto* unit = new QHBoxLayout(pnJM);
    unit->setContentsMargins(0, 0, 0, 0);
    unit->addWidget(new QLabel(QStringLiteral("JM"), pnJM));
    EJM = new QLineEdit(pnJM);
    EJM->setObjectName(QStringLiteral("EJM"));
    EJM->setMaxLength(10);
    unit->addWidget(EJM);
    BWybierz = new QPushButton(QStringLiteral("Wybierz"), pnJM);
    BWybierz->setObjectName(QStringLiteral("BWybierz"));
    unit->addWidget(BWybierz);
    unit->addStretch();

    pnIlosc = row(Client, layout, "pnIlosc");
    auto* quantity = new QHBoxLayout(pnIlosc);
    quantity->setContentsMargins(0, 0, 0, 0);
    quantity->addWidget(new QLabel(QStringLiteral("Ilość"), pnIlosc));
    EIlosc = new TPBNumEdit(pnIlosc);
    EIlosc->setObjectName(QStringLiteral("EIlosc"));
    EIlosc->SetDecimals(4);
    quantity->addWidget(EIlosc);
    quantity->addWidget(new QLabel(QStringLiteral("Wartość"), pnIlosc));
    EWartosc = new TPBNumEdit(pnIlosc);
    EWartosc->setObjectName(QStringLiteral("EWartosc"));
    EWartosc->SetDecimals(2);
    EWartosc->setReadOnly(true);
    EWartosc->setFocusPolicy(Qt::NoFocus);
    quantity->addWidget(EWartosc);

    pnCena = row(Client, layout, "pnCena");
    auto* price = new QFormLayout(pnCena);
    price->setContentsMargins(0, 0, 0, 0);
    LCena = new QLabel(QStringLiteral("Cena"), pnCena);
    ECena = new TPBNumEdit(pnCena);
    ECena->setObjectName(QStringLiteral("ECena"));
    ECena->SetDecimals(2);
    price->addRow(LCena, ECena);

    auto* extra = new QFormLayout;
    CDodatkowe = new QComboBox(Client);
    CDodatkowe->setObjectName(QStringLiteral("CDodatkowe"));
    FillExtraKinds(CDodatkowe);
    extra->addRow(QStringLiteral("Dodatkowe "), CDodatkowe);
    layout->addLayout(extra);
    // The art. 24d operations of the entry the item refers to (shown for such an item only).
    BWyksiegowania = new QPushButton(QStringLiteral("Operacje art 24d PDOF"), Client);
    BWyksiegowania->setObjectName(QStringLiteral("BWyksiegowania"));
    BWyksiegowania->setToolTip(QStringLiteral("Operacje zwiazane z art 24d PDOF"));
    BWyksiegowania->hide();
    layout->addWidget(BWyksiegowania, 0, Qt::AlignLeft);
    layout->addStretch();

    for (TPBNumEdit* edit : {EIlosc, ECena})
        connect(edit, &TPBNumEdit::ValueChanged, this, [this] { updateValue(); });
    connect(EArtykul, &QLineEdit::textChanged, this, [this](const QString& text) { LName->setText(text); });
    connect(BWybierz, &QPushButton::clicked, this, [this] { RunHandler([this] { BWybierzClick(); }); });
    connect(BWyksiegowania, &QPushButton::clicked, this, [this] { RunHandler([this] { BWyksiegowaniaClick(); }); });

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
    resize(520, 300);
}

void TFPozycjaDowoduWewnetrznego::BWyksiegowaniaClick()
{
    ListaParametrow.AddParametr(QStringLiteral("IdZapisu24d"), m_idZapisu);
    RunWindowOrTell(QStringLiteral("TFWyksiegowania24dPDOF"), this, QStringLiteral("Operacje związane z art 24d PDOF"));
}

void TFPozycjaDowoduWewnetrznego::updateValue()
{
    // Shown as the document will count it.
    EWartosc->SetValue(ItemValue(1, EIlosc->Value(), ECena->Value()));
}

void TFPozycjaDowoduWewnetrznego::PrepareForm(bool /*prepare*/)
{
    TDowodWewnetrznyStan& state = DowodWewnetrznyStan();
    const bool copying = Mode == 1 && RowData && RowData->Active() && !RowData->IsEmpty();
    setWindowTitle(QStringLiteral("Dodawanie pozycji Dowodu Wewnętrznego"));
    EArtykul->clear();
    EJM->clear();
    EIlosc->SetValue(0);
    ECena->SetValue(0);
    CDodatkowe->setCurrentIndex(0);
    m_idZapisu = m_idObiektu = m_typObiektu = m_dodatkowe = 0;
    m_idDokumentu = state.DWIdDokumentu;
    if (Mode == 2 || copying) {
        const auto field = [this](const char* name) { return RowData->FieldByName(QLatin1String(name)); };
        if (Mode == 2) {
            SetObjectID(field("ID")->AsInteger());
            setWindowTitle(QStringLiteral("Zmiana pozycji Dowodu Wewnętrznego"));
        }
        EArtykul->setText(field("Tekst")->AsString().trimmed());
        EJM->setText(field("Jednostka_Miary")->AsString().trimmed());
        EIlosc->SetValue(field("Ilosc")->AsFloat());
        ECena->SetValue(field("Kwota")->AsFloat());
        m_idZapisu = field("ID_ZAPISU")->AsInteger();
        m_idObiektu = field("ID_OBIEKTU_POWIAZANEGO")->AsInteger();
        m_typObiektu = field("TYP_OBIEKTU_POWIAZANEGO")->AsInteger();
        // A kind this form does not know is kept as stored.
        m_dodatkowe = field("Dodatkowe")->AsInteger();
        CDodatkowe->setCurrentIndex(CDodatkowe->findData(m_dodatkowe));
        if (m_idDokumentu == 0) m_idDokumentu = field("ID_Dowodu_Wewnetrznego")->AsInteger();
    }
    LName->setText(EArtykul->text().left(35));
    BWyksiegowania->setVisible(m_idZapisu != 0);
    m_rodzaj = state.DWRodzajDokumentu;
    if (m_rodzaj == 0 && Mode == 2) {
        // Opened from the items list: the kind of the item's document.
        m_rodzaj = Connection()
                       ->Scalar(QStringLiteral("select RODZAJ from KP_V_PDW where ID = :id"),
                                {{QStringLiteral("id"), GetObjectID()}})
                       .toInt();
    }
    // A document of neither kind shows its items as described amounts.
    if (m_rodzaj != 1) m_rodzaj = 2;
    const bool priced = m_rodzaj == 1;
    LabelName->setText(priced ? QStringLiteral("Nazwa") : QStringLiteral("Tekst"));
    LArtykul->setText(priced ? QStringLiteral("Nazwa") : QStringLiteral("Tekst"));
    LCena->setText(priced ? QStringLiteral("Cena") : QStringLiteral("Kwota"));
    pnJM->setVisible(priced);
    pnIlosc->setVisible(priced);
    updateValue();
    EArtykul->setFocus();
}

void TFPozycjaDowoduWewnetrznego::BWybierzClick()
{
    const QString key = DataM->SelectFromBrowser(kUnitsKind, QStringLiteral("0"), TargetCommand);
    if (key.toInt() > 0)
        EJM->setText(Connection()
                         ->Scalar(QStringLiteral("select nazwa from KP_jednostka_miary where id = :id"),
                                  {{QStringLiteral("id"), key.toInt()}})
                         .toString());
    ECena->setFocus();
}

void TFPozycjaDowoduWewnetrznego::ApplyChanges(TParameters* parameters)
{
    const auto param = [parameters](const char* name) { return parameters->ParamByName(QLatin1String(name)); };
    if (Mode == 1)
        param("parID_Dowodu_Wewnetrznego")->Value = m_idDokumentu;
    else
        param("parID")->Value = GetObjectID();
    const bool priced = m_rodzaj == 1;
    const double quantity = priced ? EIlosc->Value() : 0.0;
    param("parNr_Pozycji")->Value = 0;
    param("parTekst")->Value = EArtykul->text();
    param("parJednostka_miary")->Value = priced ? EJM->text() : QString();
    param("parIlosc")->Value = quantity;
    param("parKwota")->Value = ECena->Value();
    param("parWartosc")->Value = ItemValue(m_rodzaj, quantity, ECena->Value());
    param("parID_ZAPISU")->Value = m_idZapisu;
    param("parID_OBIEKTU_POWIAZANEGO")->Value = m_idObiektu;
    param("parTYP_OBIEKTU_POWIAZANEGO")->Value = m_typObiektu;
    param("parDodatkowe")->Value = CDodatkowe->currentIndex() < 0 ? m_dodatkowe : CDodatkowe->currentData().toInt();
}

#include "moc_PozycjaDowoduWewnetrznego.cpp"
