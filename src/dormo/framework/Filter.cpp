#include "dormo/framework/Filter.h"

#include <QDateTime>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "dormo/core/Startup.h"
#include "platform/base/MsgBox.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/vcl/FormatDateTime.h"

QPointer<TFFilter> FFilter;

namespace {

constexpr int LineHeight = 24;
constexpr int MarkerWidth = 18;
constexpr int PickSize = 17;

QString containsLabel()
{
    return QStringLiteral("zawiera");
}
QString shapeLabel()
{
    return QStringLiteral("jest postaci");
}
QString beginsLabel()
{
    return QStringLiteral("zaczyna się");
}

} // namespace

TFFilter::TFFilter(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FFilter"));
    setWindowTitle(QStringLiteral("Własny filtr"));
    LabelName->setText(QStringLiteral("Nazwa filtru"));
    BOK->setText(QStringLiteral("OK"));
    BAnuluj->setText(QStringLiteral("Anuluj"));

    auto* layout = new QVBoxLayout(Client);
    PUp = new QWidget(Client);
    PUp->setObjectName(QStringLiteral("PUp"));
    auto* upLayout = new QHBoxLayout(PUp);
    auto* nameLabel = new QLabel(QStringLiteral("Nazwa filtru:"), PUp);
    EFilterName = new QLineEdit(PUp);
    EFilterName->setObjectName(QStringLiteral("EFilterName"));
    EFilterName->setMaxLength(40);
    nameLabel->setBuddy(EFilterName);
    upLayout->addWidget(nameLabel);
    upLayout->addWidget(EFilterName, 1);
    layout->addWidget(PUp);
    connect(EFilterName, &QLineEdit::textChanged, LName, &QLabel::setText);

    HeaderControl = new QHeaderView(Qt::Horizontal, Client);
    HeaderControl->setObjectName(QStringLiteral("HeaderControl"));
    auto* headerModel = new QStandardItemModel(0, 4, HeaderControl);
    headerModel->setHorizontalHeaderLabels(
        {QStringLiteral("I / Lub"), QStringLiteral("Filtruj"), QStringLiteral("Operator"), QStringLiteral("Wartość")});
    HeaderControl->setModel(headerModel);
    HeaderControl->setSectionResizeMode(QHeaderView::Interactive);
    HeaderControl->setStretchLastSection(false);
    const int widths[] = {73, 125, 65, 250};
    for (int i = 0; i < 4; ++i)
        HeaderControl->resizeSection(i, widths[i]);
    connect(HeaderControl, &QHeaderView::sectionResized, this, [this] { LayoutLine(-1); });
    auto* headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addSpacing(MarkerWidth);
    headerRow->addWidget(HeaderControl, 1);
    layout->addLayout(headerRow);

    ScrollBox = new QScrollArea(Client);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setWidgetResizable(false);
    m_lineArea = new QWidget;
    m_lineArea->setObjectName(QStringLiteral("Lines"));
    ScrollBox->setWidget(m_lineArea);
    layout->addWidget(ScrollBox, 1);
    IRow = new QLabel(QStringLiteral("▶"), m_lineArea);
    IRow->setObjectName(QStringLiteral("IRow"));
    IRow->setFixedSize(16, 16);
    IRow->hide();

    auto* buttons = new QHBoxLayout;
    BAdd = new QPushButton(QStringLiteral("&Dodaj"), Client);
    BAdd->setObjectName(QStringLiteral("BAdd"));
    BAdd->setShortcut(QKeySequence(Qt::Key_Insert));
    BDelete = new QPushButton(QStringLiteral("&Usuń"), Client);
    BDelete->setObjectName(QStringLiteral("BDelete"));
    buttons->addWidget(BAdd);
    buttons->addWidget(BDelete);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(BAdd, &QPushButton::clicked, this, [this] { RunHandler([this] { BAddClick(); }); });
    connect(BDelete, &QPushButton::clicked, this, [this] { RunHandler([this] { BDeleteClick(); }); });
    resize(620, 360);
    UpdateDeleteButton();
}

TFFilter::~TFFilter()
{
    ClearLines();
}

TFFilter& TFFilter::Instance()
{
    if (!FFilter)
        FFilter = new TFFilter;
    return *FFilter;
}

// ---- the operator table ----

QStringList TFFilter::OperatorLabels(int valueKind)
{
    const QStringList comparisons = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                     QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=")};
    switch (valueKind) {
    case 0:
        return comparisons + QStringList{beginsLabel(), containsLabel()};
    case 2:
    case 3:
        return {QStringLiteral("="), QStringLiteral("<>")};
    case 5:
        return comparisons + QStringList{shapeLabel()};
    default:
        return comparisons;
    }
}

int TFFilter::OperatorCode(const QString& label)
{
    static const QStringList codes = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral(">"),
                                      QStringLiteral("<"), QStringLiteral(">="), QStringLiteral("<=")};
    if (label == containsLabel() || label == shapeLabel())
        return 6;
    if (label == beginsLabel())
        return 7;
    const int code = int(codes.indexOf(label));
    return code < 0 ? 0 : code;
}

QString TFFilter::OperatorSql(int code)
{
    switch (code) {
    case 0: return QStringLiteral("=");
    case 1: return QStringLiteral("<>");
    case 2: return QStringLiteral(">");
    case 3: return QStringLiteral("<");
    case 4: return QStringLiteral(">=");
    case 5: return QStringLiteral("<=");
    case 6: return QStringLiteral(" like ");
    case 7: return QStringLiteral(" LIKE ");
    default: return {};
    }
}

void TFFilter::ShowOperator(QComboBox* operatorBox, int code)
{
    QString label = OperatorSql(code);
    if (code == 6)
        label = operatorBox->findText(shapeLabel()) >= 0 ? shapeLabel() : containsLabel();
    else if (code == 7)
        label = beginsLabel();
    const int index = operatorBox->findText(label);
    operatorBox->setCurrentIndex(index >= 0 ? index : 0);
}

// ---- the operations of the browser ----

bool TFFilter::EditCustomFilter(TFilterHost* browser, QTreeWidgetItem* node)
{
    TFilterNodeData* data = NodeData(node);
    if (!data || data->Kind != 3)
        return false;
    ClearLines();
    m_browser = browser;
    LoadLines(*data);
    const bool confirmed = ShowModal() == mrOk;
    if (confirmed) {
        StoreLines(*data);
        node->setText(0, data->Text);
    }
    ClearLines();
    m_browser = nullptr;
    return confirmed;
}

void TFFilter::AddCustomFilter(TFilterHost* browser, QTreeWidgetItem* node)
{
    if (!node)
        return;
    TFilterNode* added = TFilterComponent::AddCustomFilterNode(browser ? browser->FilterTreeHolder() : nullptr, node,
                                                               QStringLiteral("Własny filtr"), QStringLiteral("..."));
    node->setExpanded(true);
    if (!EditCustomFilter(browser, added))
        delete added;
}

bool TFFilter::DeleteCustomFilter(QTreeWidgetItem* node)
{
    if (!node || !node->parent())
        return false;
    delete node;
    return true;
}

void TFFilter::AddValueChoice(int lineIndex, const QString& caption, int value)
{
    if (lineIndex < 0 || lineIndex >= LineCount())
        return;
    Line& line = m_lines[std::size_t(lineIndex)];
    if (auto* box = qobject_cast<QComboBox*>(line.Value)) {
        box->addItem(caption);
        line.Values.append(QString::number(value));
    }
}

void TFFilter::BuildCustomFilterSql(TFilterHost* browser, QTreeWidgetItem* node, SQLInfo& out)
{
    const TFilterNodeData* data = NodeData(node);
    if (!data)
        return;
    for (const FilterData& line : data->Lines) {
        if (line.Log == 1)
            out.Condition += QStringLiteral(" or ");
        else if (line.Log == 2)
            out.Condition += QStringLiteral(" and ");
        TFilterComponent* component = browser ? browser->FindFilterComponent(line.ComponentId) : nullptr;
        if (!component) {
            // A column the list no longer offers matches nothing rather than everything.
            out.Condition += QStringLiteral("1=0");
            continue;
        }
        SQLInfo info = out.Fresh();
        component->BuildConditionFromText(component->ValueKind == 2 ? QString::number(line.RecordId) : line.Value,
                                          OperatorSql(line.Operator), info);
        const auto [condition, join] = out.Adopt(info);
        out.Condition += condition;
        out.Join += u' ' + join;
    }
}

// ---- lines ----

QComboBox* TFFilter::JoinerBox(int index) const
{
    return index >= 0 && index < LineCount() ? m_lines[std::size_t(index)].Joiner : nullptr;
}
QComboBox* TFFilter::ColumnBox(int index) const
{
    return index >= 0 && index < LineCount() ? m_lines[std::size_t(index)].Column : nullptr;
}
QComboBox* TFFilter::OperatorBox(int index) const
{
    return index >= 0 && index < LineCount() ? m_lines[std::size_t(index)].Operator : nullptr;
}
QWidget* TFFilter::ValueControl(int index) const
{
    return index >= 0 && index < LineCount() ? m_lines[std::size_t(index)].Value : nullptr;
}
QToolButton* TFFilter::PickButton(int index) const
{
    return index >= 0 && index < LineCount() ? m_lines[std::size_t(index)].Pick : nullptr;
}

TFilterComponent* TFFilter::LineComponent(int index) const
{
    if (!m_browser || index < 0 || index >= LineCount())
        return nullptr;
    const QList<TFilterComponent*>& components = m_browser->FilterComponentList();
    const int position = m_lines[std::size_t(index)].Column->currentIndex();
    return position >= 0 && position < components.size() ? components[position] : nullptr;
}

int TFFilter::LineOf(const QObject* control) const
{
    for (int i = 0; i < LineCount(); ++i) {
        const Line& line = m_lines[std::size_t(i)];
        if (control == line.Joiner || control == line.Column || control == line.Operator || control == line.Value ||
            control == line.Pick)
            return i;
    }
    return -1;
}

int TFFilter::AddLine(const FilterData* stored)
{
    const int index = LineCount();
    m_lines.push_back(Line{});
    Line& line = m_lines.back();

    line.Joiner = new QComboBox(m_lineArea);
    line.Joiner->addItems({QStringLiteral("lub"), QStringLiteral("i")});
    line.Joiner->setCurrentIndex(stored ? stored->Log - 1 : 0);

    line.Column = new QComboBox(m_lineArea);
    int columnIndex = 0;
    if (m_browser) {
        const QList<TFilterComponent*>& components = m_browser->FilterComponentList();
        for (int i = 0; i < components.size(); ++i) {
            line.Column->addItem(components[i]->Caption);
            if (stored && components[i]->Id == stored->ComponentId)
                columnIndex = i;
        }
    }
    line.Column->setMaxVisibleItems(qMax(1, line.Column->count()));
    line.Column->setCurrentIndex(line.Column->count() > 0 ? columnIndex : -1);

    line.Operator = new QComboBox(m_lineArea);
    line.Value = new QLineEdit(m_lineArea);
    line.Value->hide();
    line.Pick = new QToolButton(m_lineArea);
    line.Pick->setText(QStringLiteral("..."));
    line.Pick->setFixedSize(PickSize, PickSize);
    line.Pick->hide();
    line.RecordId = stored ? QString::number(stored->RecordId) : QStringLiteral("0");

    for (QWidget* control : {static_cast<QWidget*>(line.Joiner), static_cast<QWidget*>(line.Column),
                             static_cast<QWidget*>(line.Operator), static_cast<QWidget*>(line.Pick)})
        control->installEventFilter(this);
    QComboBox* column = line.Column;
    connect(column, &QComboBox::activated, this, [this, column] {
        if (const int i = LineOf(column); i >= 0)
            SetLineColumn(i, nullptr);
    });
    QToolButton* pick = line.Pick;
    connect(pick, &QToolButton::clicked, this, [this, pick] {
        if (const int i = LineOf(pick); i >= 0)
            RunHandler([this, i] { PickValueClick(i); });
    });

    SetLineColumn(index, stored);
    for (QWidget* control : {static_cast<QWidget*>(line.Joiner), static_cast<QWidget*>(line.Column),
                             static_cast<QWidget*>(line.Operator)})
        control->show();
    return index;
}

void TFFilter::SetLineColumn(int index, const FilterData* stored)
{
    Line& line = m_lines[std::size_t(index)];
    TFilterComponent* component = LineComponent(index);
    const int kind = component ? component->ValueKind : 0;
    line.Operator->clear();

    QWidget* control = nullptr;
    switch (kind) {
    case 1: {
        auto* edit = new TPBNumEdit(m_lineArea);
        edit->SetDecimals(2);
        control = edit;
        break;
    }
    case 2: {
        auto* edit = new QLineEdit(m_lineArea);
        edit->setEnabled(false);
        control = edit;
        break;
    }
    case 3:
        control = new QComboBox(m_lineArea);
        break;
    case 4: {
        auto* edit = new QDateEdit(m_lineArea);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        control = edit;
        break;
    }
    default:
        control = new QLineEdit(m_lineArea);
        break;
    }
    line.Operator->addItems(OperatorLabels(kind));
    line.Operator->setMaxVisibleItems(qMax(1, line.Operator->count()));
    if (stored)
        ShowOperator(line.Operator, stored->Operator);
    else
        line.Operator->setCurrentIndex(0);

    control->hide();
    control->installEventFilter(this);
    QWidget* previous = line.Value;
    line.Value = control;

    const QString value = stored ? stored->Value : QString();
    switch (kind) {
    case 1:
        if (stored)
            static_cast<TPBNumEdit*>(control)->SetValue(QLocale::c().toDouble(QString(value).replace(u',', u'.')));
        break;
    case 3:
        line.Values.clear();
        if (component)
            component->FillCustomFilterValues(*this, index);
        static_cast<QComboBox*>(control)->setCurrentIndex(ChoiceIndex(index, value));
        break;
    case 4:
        static_cast<QDateEdit*>(control)->setDate(stored ? TextToDateTime(value) : QDate::currentDate());
        break;
    default:
        static_cast<QLineEdit*>(control)->setText(value);
        break;
    }

    LayoutLine(index);
    control->show();
    delete previous;
    line.Pick->setVisible(kind == 2 || kind == 5);
    LayoutLine(index);
}

int TFFilter::ChoiceIndex(int index, const QString& valueText) const
{
    return int(m_lines[std::size_t(index)].Values.indexOf(valueText));
}

void TFFilter::LayoutLine(int index)
{
    if (index < 0) {
        for (int i = 0; i < LineCount(); ++i)
            LayoutLine(i);
        m_lineArea->resize(MarkerWidth + HeaderControl->length(), qMax(1, LineCount()) * LineHeight);
        MarkLine(m_marked, false);
        return;
    }
    Line& line = m_lines[std::size_t(index)];
    const int top = index * LineHeight;
    auto place = [&](QWidget* control, int section, int reserve = 0) {
        control->setGeometry(MarkerWidth + HeaderControl->sectionPosition(section), top + 1,
                             HeaderControl->sectionSize(section) - reserve, LineHeight - 2);
    };
    if (index == 0) {
        line.Joiner->setEnabled(false);
        line.Joiner->setCurrentIndex(-1);
    } else if (!line.Joiner->isEnabled()) {
        line.Joiner->setEnabled(true);
        line.Joiner->setCurrentIndex(0);
    }
    place(line.Joiner, 0);
    place(line.Column, 1);
    place(line.Operator, 2);
    const bool picks = !line.Pick->isHidden();
    place(line.Value, 3, picks ? PickSize + 2 : 0);
    line.Pick->move(MarkerWidth + HeaderControl->sectionPosition(3) + HeaderControl->sectionSize(3) - PickSize,
                    top + (LineHeight - PickSize) / 2);
    m_lineArea->resize(MarkerWidth + HeaderControl->length(), qMax(1, LineCount()) * LineHeight);
}

void TFFilter::MarkLine(int index, bool focus)
{
    if (index < 0 || index >= LineCount()) {
        IRow->hide();
        return;
    }
    m_marked = index;
    IRow->move(1, index * LineHeight + (LineHeight - IRow->height()) / 2);
    IRow->show();
    if (focus)
        m_lines[std::size_t(index)].Column->setFocus();
}

void TFFilter::DeleteLine(int index)
{
    if (index < 0 || index >= LineCount())
        return;
    Line& line = m_lines[std::size_t(index)];
    for (QWidget* control : {static_cast<QWidget*>(line.Joiner), static_cast<QWidget*>(line.Column),
                             static_cast<QWidget*>(line.Operator), line.Value, static_cast<QWidget*>(line.Pick)})
        delete control;
    m_lines.erase(m_lines.begin() + index);
}

void TFFilter::ClearLines()
{
    while (LineCount() > 0)
        DeleteLine(LineCount() - 1);
    m_marked = -1;
    IRow->hide();
    UpdateDeleteButton();
}

void TFFilter::UpdateDeleteButton()
{
    BDelete->setEnabled(LineCount() > 1);
}

void TFFilter::LoadLines(const TFilterNodeData& data)
{
    for (const FilterData& line : data.Lines)
        AddLine(&line);
    if (data.Lines.empty())
        AddLine(nullptr);
    LayoutLine(-1);
    MarkLine(0, false);
    UpdateDeleteButton();
    EFilterName->setText(data.Text);
    EFilterName->setFocus();
}

bool TFFilter::ReadValue(int index, QString& value) const
{
    const Line& line = m_lines[std::size_t(index)];
    if (auto* box = qobject_cast<QComboBox*>(line.Value)) {
        const int chosen = box->currentIndex();
        if (chosen < 0 || chosen >= line.Values.size())
            return false;
        value = line.Values[chosen];
    } else if (auto* date = qobject_cast<QDateEdit*>(line.Value)) {
        value = FormatDateTime(QStringLiteral("yyyymmdd"), date->date().startOfDay());
    } else if (auto* edit = qobject_cast<QLineEdit*>(line.Value)) {
        value = edit->text();
    }
    return true;
}

int TFFilter::TooLongLine() const
{
    QString value;
    for (int i = 0; i < LineCount(); ++i)
        if (ReadValue(i, value) && value.size() > ValueMaxLength)
            return i;
    return -1;
}

bool TFFilter::LinesValid() const
{
    QString value;
    for (int i = 0; i < LineCount(); ++i)
        if (!ReadValue(i, value))
            return false;
    return true;
}

void TFFilter::StoreLines(TFilterNodeData& data)
{
    data.Lines.clear();
    for (int i = 0; i < LineCount(); ++i) {
        const Line& line = m_lines[std::size_t(i)];
        FilterData stored;
        stored.Log = i == 0 ? 0 : line.Joiner->currentIndex() + 1;
        TFilterComponent* component = LineComponent(i);
        stored.ComponentId = component ? component->Id : 0;
        stored.Operator = OperatorCode(line.Operator->currentText());
        stored.RecordId = line.RecordId.toInt();
        ReadValue(i, stored.Value);
        data.Lines.push_back(stored);
    }
    data.Text = EFilterName->text();
}

void TFFilter::PickValueClick(int index)
{
    MarkLine(index, false);
    TFilterComponent* component = LineComponent(index);
    if (!component)
        return;
    Line& line = m_lines[std::size_t(index)];
    QString text;
    const int id = component->SelectValue(line.RecordId.toInt(), text);
    if (auto* edit = qobject_cast<QLineEdit*>(line.Value))
        edit->setText(text);
    line.RecordId = QString::number(id);
}

// ---- buttons ----

void TFFilter::BAddClick()
{
    if (LineCount() >= MaxLines) {
        MsgBoxAlert(QStringLiteral("Maksimum 8 dozwolonych linii"));
        return;
    }
    const int index = AddLine(nullptr);
    LayoutLine(-1);
    MarkLine(index, true);
    UpdateDeleteButton();
}

void TFFilter::BDeleteClick()
{
    if (LineCount() <= 1 || m_marked < 0)
        return;
    const int index = m_marked;
    if (index == LineCount() - 1)
        MarkLine(index - 1, false);
    DeleteLine(index);
    LayoutLine(-1);
    UpdateDeleteButton();
}

void TFFilter::BOKClick()
{
    bool refused = false;
    if (EFilterName->text().trimmed().isEmpty()) {
        MsgBoxAlert(QStringLiteral("Podaj nazwe filtru!"));
        EFilterName->setFocus();
        refused = true;
    }
    if (!LinesValid()) {
        MsgBoxAlert(QStringLiteral("Filtr nie został poprawnie skonfigurowany!"));
        refused = true;
    } else if (const int line = TooLongLine(); line >= 0) {
        // The saved tree keeps a line's value in a column of this width: a longer one would
        // make the tree fail to save.
        MsgBoxAlert(QStringLiteral("Wartość w wierszu %1 jest za długa: najwyżej %2 znaków.")
                        .arg(line + 1)
                        .arg(ValueMaxLength));
        MarkLine(line, false);
        refused = true;
    }
    if (refused)
        SetModalResult(mrNone);
}

bool TFFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        if (const int index = LineOf(watched); index >= 0)
            MarkLine(index, false);
    return TFFormatka::eventFilter(watched, event);
}

#include "moc_Filter.cpp"
