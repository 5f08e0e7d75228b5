#include "dormo/finance/DokumentPowiazany.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>

#include "dormo/core/Data.h"
#include "dormo/finance/DokumentyPowiazane.h"
#include "platform/base/UiService.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/quenta/EQuenta.h"

TFDokumentPowiazany::TFDokumentPowiazany(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FDokumentPowiazany"));
    setWindowTitle(QStringLiteral("Dokument powiązany"));
    auto* form = new QFormLayout(Client);
    LSciezka = new QLabel(QStringLiteral("Scieżka"), Client);
    LSciezka->setObjectName(QStringLiteral("LSciezka"));
    auto* pathRow = new QHBoxLayout;
    eSciezka = new QLineEdit(Client);
    eSciezka->setObjectName(QStringLiteral("eSciezka"));
    BSciezka = new QToolButton(Client);
    BSciezka->setObjectName(QStringLiteral("BSciezka"));
    BSciezka->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    BSciezka->setToolTip(QStringLiteral("Wciśnij spację żeby wybrać"));
    pathRow->addWidget(eSciezka, 1);
    pathRow->addWidget(BSciezka);
    form->addRow(LSciezka, pathRow);
    LOpis = new QLabel(QStringLiteral("Opis"), Client);
    LOpis->setObjectName(QStringLiteral("LOpis"));
    mOpis = new QPlainTextEdit(Client);
    mOpis->setObjectName(QStringLiteral("mOpis"));
    form->addRow(LOpis, mOpis);
    // The description column holds 499 characters.
    connect(mOpis, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = mOpis->toPlainText();
        if (text.size() > MaxDescription) mOpis->setPlainText(text.left(MaxDescription));
    });

    AddBinding(QStringLiteral("Sciezka"), 'a', eSciezka);
    AddBinding(QStringLiteral("Opis"), 't', mOpis);
    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
    ExecuteOnSave = true;
    BDokumentyPowiazane->hide();
    BPrzywolajFormatke->hide();
    BPoprzedniRekord->hide();
    BNastepnyRekord->hide();
    for (QToolButton* button : {BPrzywolajFormatke, BPoprzedniRekord, BNastepnyRekord})
        SetTag(button, 0);
    if (NowePowiazanie.IDFirmyUdzialowca == 0)
        OwnerOfContext(NowePowiazanie.IDFirmyUdzialowca, NowePowiazanie.CzyFirma);

    connect(BSciezka, &QToolButton::clicked, this, [this] { RunHandler([this] { BSciezkaClick(); }); });
    resize(520, 260);
}

void TFDokumentPowiazany::PrepareForm(bool /*prepare*/)
{
    if (Mode == 1 || !RowData) {
        setWindowTitle(QStringLiteral("Dodawanie nowego dokumentu powiązanego "));
        LoadBindings(nullptr);
    } else {
        SetObjectID(RowData->Fields(0)->AsInteger());
        setWindowTitle(QStringLiteral("Zmiana danych dokumentu powiazanego "));
        LoadBindings(RowData);
    }
    LName->setText(windowTitle().trimmed());
}

void TFDokumentPowiazany::BSciezkaClick()
{
    const QString chosen = UiService::Current().OpenFileName(QStringLiteral("Dokument powiązany"), eSciezka->text(),
                                                             QStringLiteral("Wszystkie pliki (*.*)"));
    if (!chosen.isEmpty()) eSciezka->setText(chosen);
}

void TFDokumentPowiazany::BOKClick()
{
    try {
        if (eSciezka->text().isEmpty())
            throw EQuenta(eSciezka, nullptr, QStringLiteral("Wkaż lokalizację dokumentu powiązanego"));
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
    }
}

void TFDokumentPowiazany::ApplyChanges(TParameters* parameters)
{
    if (Mode == 1) {
        parameters->ParamByName(QStringLiteral("IDFirmyUdzialowca"))->Value = NowePowiazanie.IDFirmyUdzialowca;
        parameters->ParamByName(QStringLiteral("IDTabeli"))->Value = NowePowiazanie.IDTabeli;
        parameters->ParamByName(QStringLiteral("IDZapisu"))->Value = NowePowiazanie.IDZapisu;
        parameters->ParamByName(QStringLiteral("CzyFirma"))->Value = NowePowiazanie.CzyFirma;
    } else {
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    }
    // The column keeps the ISO date as text, as the record's own date is written to it.
    parameters->ParamByName(QStringLiteral("DataWprowadzenia"))->Value = QDate::currentDate().toString(Qt::ISODate);
    StoreBindings(parameters);
    NowePowiazanie.IDFirmyUdzialowca = 0;
}

void TFDokumentPowiazany::FormClose(TCloseAction& /*action*/)
{
    // Closing asks nothing: what is not saved with OK goes.
}

#include "moc_DokumentPowiazany.cpp"
