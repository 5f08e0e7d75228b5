#include "dormo/jpk/InformacjaJPKB.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/filters/DeclarationFilters.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/framework/FrSpinEdit.h"
#include "dormo/jpk/InformacjaSchematJPK02.h"
#include "dormo/jpk/JPKBledyB.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"

namespace {

template <class T> std::optional<T> given(const QVariant& value)
{
    if (value.isNull() || !value.isValid() || value.toString().isEmpty()) return std::nullopt;
    return value.value<T>();
}

std::optional<QDate> givenDate(const QVariant& value)
{
    if (value.isNull() || !value.isValid() || value.toString().isEmpty()) return std::nullopt;
    if (value.typeId() == QMetaType::QDate) return value.toDate();
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date();
    const QDate date = QDate::fromString(value.toString().left(10), Qt::ISODate);
    if (!date.isValid()) throw Exception(QStringLiteral("Nieprawidłowa data filtra informacji JPK: ") + value.toString());
    return date;
}

} // namespace

TFInformacjaJPKB::TFInformacjaJPKB(QWidget* owner) : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FInformacjaJPKB"));
    SetKind(Kind);
    setWindowTitle(QStringLiteral("Informacje o przygotowaniu dla JPK"));
    LBig->setText(QStringLiteral("Informacje o stanie przygotowania danych firmy dla Velmo JPK"));

    IdFirmy = GetParameter(QStringLiteral("IDFirmyJPK")).toInt();
    CzyBiezacaFirma = IdFirmy == 0;
    if (CzyBiezacaFirma) IdFirmy = TAktualnaFirma::ID;
    FiltrKodSchematu = given<int>(GetParameter(QStringLiteral("FiltrInformacjaJPKDlaKodSchematu")));
    FiltrOkresOd = givenDate(GetParameter(QStringLiteral("FiltrInformacjaJPKDlaOkresOd")));
    FiltrOkresDo = givenDate(GetParameter(QStringLiteral("FiltrInformacjaJPKDlaOkresDo")));
    FiltrStan = given<int>(GetParameter(QStringLiteral("FiltrInformacjaJPKDlaStan")));
    FiltrStanJPK = given<int>(GetParameter(QStringLiteral("FiltrInformacjaJPKDlaStanJPK")));

    using dormo::db::ColumnKind;
    DBGrid->SetCheckColumn(true);
    DBGrid->AddCol(QStringLiteral("INFORMACJA_OKRES2"), QStringLiteral("Za okres"), 150);
    DBGrid->AddCol(QStringLiteral("INFORMACJA_SCHEMAT"), QStringLiteral("Schemat JPK"), 90);
    DBGrid->AddCol(QStringLiteral("INFORMACJA_STAN"), QStringLiteral("Stan"), 140);
    DBGrid->AddCol(QStringLiteral("OPIS"), QStringLiteral("Uwagi"), 160);
    DBGrid->AddCol(QStringLiteral("DATA_DODANIA"), QStringLiteral("Data dodania"), 120);
    DBGrid->AddCol(QStringLiteral("NAZWA_UZYTK_DODANIA"), QStringLiteral("Dodał"), 120);
    DBGrid->AddCol(QStringLiteral("DATA_MODYFIKACJI"), QStringLiteral("Data modyfikacji"), 120);
    DBGrid->AddCol(QStringLiteral("NAZWA_UZYTK_MODYFIKACJI"), QStringLiteral("Zmodyfikował"), 120);
    DBGrid->AddCol(QStringLiteral("DATA_OD"), QStringLiteral("Początek okresu"), 85, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("DATA_DO"), QStringLiteral("Koniec okresu"), 85, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("TYP_KOREKTY_TXT"), QStringLiteral("Typ korekty"), 200);

    // Every value of the filters is bound; only our own column names stand in the text.
    BrowseDataSet->SqlSource = QString::fromLatin1(ListSource);
    BrowseDataSet->SqlMainID = QStringLiteral("ID_INFORMACJE_SCHEMAT_JPK");
    BrowseDataSet->SqlOrder = QStringLiteral("DATA_OD desc, KOD_SCHEMATU");
    QString filter = QStringLiteral("ID_FIRMY = :jpkFirma");
    BrowseDataSet->SetParam(QStringLiteral("jpkFirma"), IdFirmy);
    const auto add = [this, &filter](const char* condition, const char* name, const QVariant& value) {
        filter += QString::fromLatin1(condition);
        BrowseDataSet->SetParam(QString::fromLatin1(name), value);
    };
    if (FiltrKodSchematu) add(" and KOD_SCHEMATU = :jpkSchemat", "jpkSchemat", *FiltrKodSchematu);
    if (FiltrOkresOd) add(" and DATA_OD = :jpkOd", "jpkOd", FiltrOkresOd->toString(Qt::ISODate));
    if (FiltrOkresDo) add(" and DATA_DO = :jpkDo", "jpkDo", FiltrOkresDo->toString(Qt::ISODate));
    if (FiltrStan) add(" and STAN = :jpkStan", "jpkStan", *FiltrStan);
    if (FiltrStanJPK) add(" and STAN_JPK = :jpkStanJPK", "jpkStanJPK", *FiltrStanJPK);
    BrowseDataSet->SqlMainFilter = filter;

    YearColumn = QStringLiteral("DATA_OD");
    BRokFiltruj->show();
    seRokFiltracji = new TFrSpinEdit(PanelUp);
    seRokFiltracji->setObjectName(QStringLiteral("seRokFiltracji"));
    seRokFiltracji->Init(1990, 2100, 1, MiesiacAktualny.Rok > 0 ? MiesiacAktualny.Rok : QDate::currentDate().year());
    seRokFiltracji->SetCaptions(QStringLiteral("Rok"), QString());
    if (QLayout* up = PanelUp->layout()) up->addWidget(seRokFiltracji);
    seRokFiltracji->setEnabled(BRokFiltruj->isChecked());
    connect(seRokFiltracji->Edit, &QLineEdit::textChanged, this, [this] { RunHandler([this] { seRokFiltracjiEditChange(); }); });
    connect(seRokFiltracji->UpDownUp, &QToolButton::clicked, this, [this] { RunHandler([this] { seRokFiltracjiEditChange(); }); });
    connect(seRokFiltracji->UpDownDown, &QToolButton::clicked, this, [this] { RunHandler([this] { seRokFiltracjiEditChange(); }); });
    connect(BRokFiltruj, &QToolButton::toggled, seRokFiltracji, &QWidget::setEnabled);

    brBledyWeryfikacji = addLowerButton("brBledyWeryfikacji", QStringLiteral("&Błędy weryfikacji"), QStringLiteral("Ctrl+B"));
    brBledyWeryfikacji->hide();
    if (QLabel* label = findChild<QLabel*>(QStringLiteral("brBledyWeryfikacjiShortcut"))) label->hide();
    connect(brBledyWeryfikacji, &QPushButton::clicked, this, [this] { RunHandler([this] { brBledyWeryfikacjiClick(); }); });
    connect(DBGrid, &TWFDBGrid::Reloaded, this, [this] { RunHandler([this] { UpdateFindingsButton(); }); });
    connect(DBGrid, &TWFDBGrid::DontHaveRows, this, [this] { RunHandler([this] { UpdateFindingsButton(); }); });

    // The add names the listed company; the delete is the list's own.
    BInsert->disconnect(this);
    mDodaj->disconnect(this);
    connect(BInsert, &QPushButton::clicked, this, [this] { RunHandler([this] { BInsertClickJPK(); }); });
    connect(mDodaj, &QAction::triggered, this, [this] { RunHandler([this] { BInsertClickJPK(); }); });
    BDel->disconnect(this);
    mUsun->disconnect(this);
    connect(BDel, &QPushButton::clicked, this, [this] { RunHandler([this] { BDelClickJPK(); }); });
    connect(mUsun, &QAction::triggered, this, [this] { RunHandler([this] { BDelClickJPK(); }); });

    auto* periods = new TFCOkresy(this, QStringLiteral("DATA_OD"), QStringLiteral("Okresy"), 105);
    periods->ListKind = Kind;
    FilterComponents.append(periods);
    FilterComponents << new TFCSchematJPK(this) << new TFCStanGotowosciJPK(this);
}

void TFInformacjaJPKB::FormShow()
{
    TFBrowserTree::FormShow();
    if (DBGrid->selectionModel() && !m_followsRows) {
        m_followsRows = true;
        connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { RunHandler([this] { UpdateFindingsButton(); }); });
    }
    seRokFiltracji->setEnabled(BRokFiltruj->isChecked());
    // A list opened for one schema and period shows every year of it.
    if (FiltrKodSchematu) {
        if (BRokFiltruj->isChecked()) BRokFiltruj->setChecked(false);
        seRokFiltracji->setEnabled(false);
        ApplyFilter(false);
    }
    UpdateFindingsButton();
}

bool TFInformacjaJPKB::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_B && event->modifiers() == Qt::ControlModifier) {
        if (brBledyWeryfikacji->isVisible() && brBledyWeryfikacji->isEnabled()) brBledyWeryfikacji->click();
        return true;
    }
    return TFBrowserTree::FormKeyDown(event);
}

int TFInformacjaJPKB::ListFilterYear() const
{
    return seRokFiltracji ? seRokFiltracji->GetValue() : MiesiacAktualny.Rok;
}

void TFInformacjaJPKB::seRokFiltracjiEditChange()
{
    if (BRokFiltruj->isChecked()) RefreshBrowser();
}

void TFInformacjaJPKB::BInsertClickJPK()
{
    ListaParametrow.AddParametr(QStringLiteral("IDFirmyJPK"), IdFirmy);
    BInsertClick();
}

void TFInformacjaJPKB::BDelClickJPK()
{
    if (!DBGrid->HasRows()) return;
    QStringList keys = DBGrid->MarkedKeys();
    if (keys.isEmpty()) keys << DBGrid->CurrentKey().toString();
    // Deleting is a right of its own, as adding and changing are.
    CheckObjectOperationText(Kind, QStringLiteral(".Usu"), -1);
    if (!MsgBoxYesNo(QStringLiteral("Czy potwierdzasz usunięcie zaznaczonych wpisów?"))) return;
    QVariantMap params{{QStringLiteral("firma"), IdFirmy}};
    QStringList names;
    for (const QString& key : keys) {
        const QString name = QStringLiteral("id") + QString::number(names.size());
        names << u':' + name;
        params.insert(name, key.toInt());
    }
    // Only records of the listed company, whatever keys the grid hands over.
    DataM->EditConnection->RunInTransaction([&](TADOConnection& connection) {
        connection.Exec(QStringLiteral("delete from INFORMACJE_SCHEMAT_JPK where ID_FIRMY = :firma and "
                                       "ID_INFORMACJE_SCHEMAT_JPK in (") +
                            names.join(u',') + u')',
                        params);
        return true;
    });
    DBGrid->SetMarkedKeys({});
    DBGrid->RefreshIt();
}

void TFInformacjaJPKB::UpdateFindingsButton()
{
    bool findings = false;
    if (DBGrid->HasRows()) {
        const QVariant found = BrowseDataSet->Connection()->Scalar(
            QStringLiteral("select 1 from INFORMACJE_JPK_BLEDY_WALIDACJI where ID_INFORMACJE_SCHEMAT_JPK = :id limit 1"),
            {{QStringLiteral("id"), DBGrid->CurrentKey().toInt()}});
        findings = !found.isNull();
    }
    brBledyWeryfikacji->setVisible(findings);
    if (QLabel* label = findChild<QLabel*>(QStringLiteral("brBledyWeryfikacjiShortcut"))) label->setVisible(findings);
}

void TFInformacjaJPKB::brBledyWeryfikacjiClick()
{
    if (!DBGrid->HasRows()) return;
    ListaParametrow.AddParametr(QStringLiteral("IDInformacjeSchematJPK"), DBGrid->CurrentKey().toInt());
    if (CzyBiezacaFirma)
        DataM->OpenBrowser(TFJPKBledyB::Kind);
    else
        DataM->SelectFromBrowser(TFJPKBledyB::Kind, QStringLiteral("0"));
}

void RegisterJpkReadiness()
{
    RegisterBrowser({TFInformacjaJPKB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFInformacjaJPKB(owner); });
    RegisterBrowser({TFJPKBledyB::Kind}, [](QWidget* owner, int) -> TBrowserProtocol* { return new TFJPKBledyB(owner); });
    RegisterJpkReadinessForm();
}

#include "moc_InformacjaJPKB.cpp"
