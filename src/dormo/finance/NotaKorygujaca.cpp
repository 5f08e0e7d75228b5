#include "dormo/finance/NotaKorygujaca.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "dormo/core/Data.h"
#include "dormo/periods/Numeracja.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/quenta/EQuenta.h"

namespace {

const QString kAuto = QStringLiteral("<Auto>");

// Abandons the OK: the form stays open with its data and nothing is shown.
[[noreturn]] void abandon()
{
    throw EQuenta(QString());
}

QDateEdit* datePicker(QWidget* parent, const char* name)
{
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return picker;
}

QPlainTextEdit* memo(QWidget* parent, const char* name)
{
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setTabChangesFocus(true);
    // The columns hold 500 characters: more would be refused by the database on save.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit] {
        const QString text = edit->toPlainText();
        if (text.size() > TFNotaKorygujaca::MaxText) {
            edit->setPlainText(text.left(TFNotaKorygujaca::MaxText));
            edit->moveCursor(QTextCursor::End);
        }
    });
    return edit;
}

} // namespace

int& IDZapisuNowejNoty()
{
    static int id = 0;
    return id;
}

TFNotaKorygujaca::TFNotaKorygujaca(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FNotaKorygujaca"));
    setWindowTitle(QStringLiteral("Nota korygująca"));
    auto* grid = new QGridLayout(Client);
    const auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, Client);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    LNumer = label("LNumer", QStringLiteral("Numer"));
    eNumer = new QLineEdit(Client);
    eNumer->setObjectName(QStringLiteral("eNumer"));
    LData = label("LData", QStringLiteral("Data"));
    eData = datePicker(Client, "eData");
    cbPotwierdzona = new QCheckBox(QStringLiteral("Nota potwierdzona dnia"), Client);
    cbPotwierdzona->setObjectName(QStringLiteral("cbPotwierdzona"));
    dtDataPotwierdzenia = datePicker(Client, "dtDataPotwierdzenia");
    dtDataPotwierdzenia->hide();
    LBylo = label("LBylo", QStringLiteral("Treść korygowana"));
    mBylo = memo(Client, "mBylo");
    LMaByc = label("LMaByc", QStringLiteral("Treść prawidłowa"));
    mMaByc = memo(Client, "mMaByc");
    LUwagi = label("LUwagi", QStringLiteral("Uwagi"));
    mUwagi = memo(Client, "mUwagi");
    grid->addWidget(LNumer, 0, 0);
    grid->addWidget(eNumer, 0, 1);
    grid->addWidget(LData, 0, 2);
    grid->addWidget(eData, 0, 3);
    grid->addWidget(cbPotwierdzona, 1, 1);
    grid->addWidget(dtDataPotwierdzenia, 1, 3);
    grid->addWidget(LBylo, 2, 0, 1, 4);
    grid->addWidget(mBylo, 3, 0, 1, 4);
    grid->addWidget(LMaByc, 4, 0, 1, 4);
    grid->addWidget(mMaByc, 5, 0, 1, 4);
    grid->addWidget(LUwagi, 6, 0, 1, 4);
    grid->addWidget(mUwagi, 7, 0, 1, 4);
    grid->setColumnStretch(1, 1);

    AddBinding(QStringLiteral("Numer"), 'a', eNumer);
    AddBinding(QStringLiteral("DATA_WYSTAWIENIA"), 'd', eData);
    AddBinding(QStringLiteral("Potwierdzona"), 'b', cbPotwierdzona);
    AddBinding(QStringLiteral("Bylo"), 't', mBylo);
    AddBinding(QStringLiteral("Ma_Byc"), 't', mMaByc);
    AddBinding(QStringLiteral("Uwagi"), 't', mUwagi);
    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
    ExecuteOnSave = true;
    BDokumentyPowiazane->hide();
    BPrzywolajFormatke->hide();
    SetTag(BPrzywolajFormatke, 0);

    connect(cbPotwierdzona, &QCheckBox::clicked, this, [this] { RunHandler([this] { cbPotwierdzonaClick(); }); });
    resize(560, 520);
}

int TFNotaKorygujaca::readDirection(int entryId)
{
    // The form's own connection sees an entry its editor has not committed yet.
    TADOConnection* connection = Connection() ? Connection() : DataM->BrowseConnection;
    const QVariant direction = connection->Scalar(QStringLiteral("select KIERUNEK from KP_ZAPIS where ID = :id"),
                                                  {{QStringLiteral("id"), entryId}});
    return direction.toInt() == 1 ? 1 : 2;
}

void TFNotaKorygujaca::PrepareForm(bool /*prepare*/)
{
    if (Mode == 1 || !RowData) {
        setWindowTitle(QStringLiteral("Dodawanie nowej noty korygującej "));
        LoadBindings(nullptr);
        cbPotwierdzona->setChecked(false);
        dtDataPotwierdzenia->setDate(QDate(1899, 12, 30));
        dtDataPotwierdzenia->hide();
        eData->setDate(QDate::currentDate());
        m_entryId = IDZapisuNowejNoty();
    } else {
        SetObjectID(RowData->Fields(0)->AsInteger());
        m_entryId = RowData->FieldByName(QStringLiteral("ID_ZAPISU"))->AsInteger();
        TField* confirmed = RowData->FieldByName(QStringLiteral("DATAPOTWIERDZENIA"));
        const bool dated = confirmed && !confirmed->IsNull() && !confirmed->AsString().trimmed().isEmpty();
        if (dated) dtDataPotwierdzenia->setDate(confirmed->AsDateTime().Date());
        dtDataPotwierdzenia->setVisible(dated);
        setWindowTitle(QStringLiteral("Zmiana danych noty korygującej"));
        LoadBindings(RowData);
    }
    LName->setText(windowTitle().trimmed());
    // The note reads the direction of its own entry, wherever it was opened from: a note of a
    // sale is never renumbered and a purchase's number is always tested.
    m_direction = readDirection(m_entryId);
    eNumer->setEnabled(true);
    m_template.clear();
    if (Mode == 1 && m_direction == 2 &&
        Dormos::PobierzUstawieniaNumeracji(NumberingKind, m_template, 0)) {
        eNumer->setText(kAuto);
        eNumer->setEnabled(false);
    }
}

void TFNotaKorygujaca::cbPotwierdzonaClick()
{
    dtDataPotwierdzenia->setVisible(cbPotwierdzona->isChecked());
    if (cbPotwierdzona->isChecked()) dtDataPotwierdzenia->setDate(QDate::currentDate());
}

void TFNotaKorygujaca::BOKClick()
{
    if (m_direction != 2) return;
    const int id = Mode == 2 ? GetObjectID() : -1;
    const TDateTime issued(eData->date());
    if (eNumer->isEnabled()) {
        if (!Dormos::CzyNumerWolny(id, NumberingKind, eNumer->text(), issued) &&
            !MsgBoxYesNo(QStringLiteral("W systemie już istnieje nota korygująca o tym numerze.\nCzy chcesz zapisać "
                                        "mimo to?"))) {
            eNumer->setFocus();
            abandon();
        }
        return;
    }
    QString number;
    if (!Dormos::NadajNumerDokumentu(id, NumberingKind, m_template, number, issued)) abandon();
    // The number drawn stays when the save fails and the form is shown again.
    eNumer->setText(number);
    eNumer->setEnabled(true);
}

void TFNotaKorygujaca::ApplyChanges(TParameters* parameters)
{
    TDataM::SetDateParameter(parameters->ParamByName(QStringLiteral("DATA_WYSTAWIENIA")), TDateTime(eData->date()));
    TParameter* confirmed = parameters->ParamByName(QStringLiteral("DataPotwierdzenia"));
    if (cbPotwierdzona->isChecked())
        TDataM::SetDateParameter(confirmed, TDateTime(dtDataPotwierdzenia->date()));
    else
        TDataM::SetIntegerParameter(confirmed);
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    else
        parameters->ParamByName(QStringLiteral("ID_Zapisu"))->Value = IDZapisuNowejNoty();
    StoreBindings(parameters);
}

void TFNotaKorygujaca::FormClose(TCloseAction& /*action*/)
{
    // Closing asks nothing: what is not saved with OK goes.
}

#include "moc_NotaKorygujaca.cpp"
