#include "platform/forms/Formula.h"

#include <algorithm>

#include <QRegularExpression>

#include "platform/forms/FormError.h"

namespace dormo::forms {

enum class NodeKind
{
    Number,
    Position,
    TableSum,
    Negate,
    Add,
    Subtract,
    Multiply,
    Divide,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    Equal,
    NotEqual,
    Min,
    Max,
    If,
    Round,
    Sum,
};

struct FormulaNode
{
    NodeKind kind = NodeKind::Number;
    Decimal number;
    int index = -1;
    std::vector<std::unique_ptr<FormulaNode>> children;
};

namespace {

using NodePtr = std::unique_ptr<FormulaNode>;

NodePtr makeNode(NodeKind kind)
{
    auto n = std::make_unique<FormulaNode>();
    n->kind = kind;
    return n;
}

Decimal boolean(bool b) { return b ? Decimal::FromInt(1) : Decimal(); }

Decimal evaluate(const FormulaNode& n, const Formula::Values& v)
{
    auto child = [&](int i) { return evaluate(*n.children[size_t(i)], v); };
    switch (n.kind) {
    case NodeKind::Number:
        return n.number;
    case NodeKind::Position:
        return (*v.positions)[size_t(n.index)];
    case NodeKind::TableSum:
        return v.tableSum ? v.tableSum(n.index) : Decimal();
    case NodeKind::Negate:
        return -child(0);
    case NodeKind::Add:
        return child(0) + child(1);
    case NodeKind::Subtract:
        return child(0) - child(1);
    case NodeKind::Multiply:
        return child(0) * child(1);
    case NodeKind::Divide:
        return child(0) / child(1);
    case NodeKind::Less:
        return boolean(child(0) < child(1));
    case NodeKind::LessOrEqual:
        return boolean(child(0) <= child(1));
    case NodeKind::Greater:
        return boolean(child(0) > child(1));
    case NodeKind::GreaterOrEqual:
        return boolean(child(0) >= child(1));
    case NodeKind::Equal:
        return boolean(child(0) == child(1));
    case NodeKind::NotEqual:
        return boolean(!(child(0) == child(1)));
    case NodeKind::Min:
    case NodeKind::Max: {
        Decimal best = child(0);
        for (int i = 1; i < int(n.children.size()); ++i) {
            const Decimal c = child(i);
            if (n.kind == NodeKind::Min ? c < best : c > best)
                best = c;
        }
        return best;
    }
    case NodeKind::If:
        return child(0).IsZero() ? child(2) : child(1);
    case NodeKind::Round:
        return RoundToWholeZloty(child(0));
    case NodeKind::Sum: {
        Decimal total;
        for (const auto& c : n.children)
            total = total + evaluate(*c, v);
        return total;
    }
    }
    return Decimal();
}

class Parser
{
public:
    Parser(const QString& text, const Formula::Names& names, std::vector<int>& dependencies)
        : m_text(text), m_names(names), m_dependencies(dependencies)
    {
    }

    NodePtr parse()
    {
        NodePtr n = comparison();
        skipBlanks();
        if (m_pos < m_text.size())
            fail(QStringLiteral("nieoczekiwany znak '%1'").arg(m_text[m_pos]));
        return n;
    }

private:
    [[noreturn]] void fail(const QString& why) const
    {
        throw FormError(QStringLiteral("Błędna formuła \"%1\": %2").arg(m_text, why));
    }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    bool take(QStringView token)
    {
        skipBlanks();
        if (QStringView(m_text).mid(m_pos).startsWith(token)) {
            m_pos += int(token.size());
            return true;
        }
        return false;
    }

    void expect(QStringView token)
    {
        if (!take(token))
            fail(QStringLiteral("brak '%1'").arg(token));
    }

    NodePtr binary(NodeKind kind, NodePtr a, NodePtr b)
    {
        auto n = makeNode(kind);
        n->children.push_back(std::move(a));
        n->children.push_back(std::move(b));
        return n;
    }

    NodePtr comparison()
    {
        NodePtr left = additive();
        static const std::pair<const char16_t*, NodeKind> ops[] = {
            {u"<=", NodeKind::LessOrEqual}, {u">=", NodeKind::GreaterOrEqual}, {u"==", NodeKind::Equal},
            {u"!=", NodeKind::NotEqual},    {u"<", NodeKind::Less},            {u">", NodeKind::Greater},
        };
        for (const auto& [token, kind] : ops)
            if (take(token))
                return binary(kind, std::move(left), additive());
        return left;
    }

    NodePtr additive()
    {
        NodePtr left = multiplicative();
        for (;;) {
            if (take(u"+"))
                left = binary(NodeKind::Add, std::move(left), multiplicative());
            else if (take(u"-"))
                left = binary(NodeKind::Subtract, std::move(left), multiplicative());
            else
                return left;
        }
    }

    NodePtr multiplicative()
    {
        NodePtr left = unary();
        for (;;) {
            if (take(u"*"))
                left = binary(NodeKind::Multiply, std::move(left), unary());
            else if (take(u"/"))
                left = binary(NodeKind::Divide, std::move(left), unary());
            else
                return left;
        }
    }

    NodePtr unary()
    {
        if (take(u"-")) {
            auto n = makeNode(NodeKind::Negate);
            n->children.push_back(unary());
            return n;
        }
        if (take(u"+"))
            return unary();
        return primary();
    }

    QString name()
    {
        skipBlanks();
        const int start = m_pos;
        while (m_pos < m_text.size() && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == u'_'))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    NodePtr position(const QString& n)
    {
        const auto it = m_names.index.constFind(n);
        if (it == m_names.index.constEnd())
            return makeNode(NodeKind::Number); // a position the form does not have counts 0
        auto node = makeNode(m_names.isTable.value(n) ? NodeKind::TableSum : NodeKind::Position);
        node->index = *it;
        if (std::find(m_dependencies.begin(), m_dependencies.end(), *it) == m_dependencies.end())
            m_dependencies.push_back(*it);
        return node;
    }

    // P_10..P_31: the positions of one prefix numbered from the first to the last.
    void range(const QString& first, const QString& last, FormulaNode& sum)
    {
        static const QRegularExpression numbered(QStringLiteral("^(.*?)(\\d+)$"));
        const auto a = numbered.match(first);
        const auto b = numbered.match(last);
        if (!a.hasMatch() || !b.hasMatch() || a.captured(1) != b.captured(1))
            fail(QStringLiteral("zakres %1..%2 nie jest zakresem pozycji").arg(first, last));
        const int from = a.captured(2).toInt();
        const int to = b.captured(2).toInt();
        if (to < from || to - from > 10000)
            fail(QStringLiteral("zakres %1..%2 jest odwrócony lub zbyt długi").arg(first, last));
        for (int i = from; i <= to; ++i)
            sum.children.push_back(position(a.captured(1) + QString::number(i)));
    }

    NodePtr call(const QString& function)
    {
        static const QHash<QString, NodeKind> functions = {
            {QStringLiteral("min"), NodeKind::Min},     {QStringLiteral("max"), NodeKind::Max},
            {QStringLiteral("if"), NodeKind::If},       {QStringLiteral("zaokr"), NodeKind::Round},
            {QStringLiteral("sum"), NodeKind::Sum},
        };
        const auto f = functions.constFind(function);
        if (f == functions.constEnd())
            fail(QStringLiteral("nieznana funkcja %1").arg(function));
        auto node = makeNode(*f);
        if (!take(u")")) {
            do {
                if (*f == NodeKind::Sum) {
                    const int mark = m_pos;
                    const QString first = name();
                    if (!first.isEmpty() && take(u"..")) {
                        range(first, name(), *node);
                        continue;
                    }
                    m_pos = mark;
                }
                node->children.push_back(comparison());
            } while (take(u","));
            expect(u")");
        }
        const size_t count = node->children.size();
        const bool fits = *f == NodeKind::If      ? count == 3
                          : *f == NodeKind::Round ? count == 1
                          : *f == NodeKind::Sum   ? true
                                                  : count >= 1;
        if (!fits)
            fail(QStringLiteral("zła liczba argumentów funkcji %1").arg(function));
        return node;
    }

    NodePtr primary()
    {
        skipBlanks();
        if (m_pos >= m_text.size())
            fail(QStringLiteral("niepełne wyrażenie"));
        if (take(u"(")) {
            NodePtr n = comparison();
            expect(u")");
            return n;
        }
        const QChar c = m_text[m_pos];
        if (c.isDigit()) {
            const int start = m_pos;
            while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == u'.') &&
                   !QStringView(m_text).mid(m_pos).startsWith(u".."))
                ++m_pos;
            auto n = makeNode(NodeKind::Number);
            const auto value = Decimal::Parse(m_text.mid(start, m_pos - start));
            if (!value)
                fail(QStringLiteral("zła liczba"));
            n->number = *value;
            return n;
        }
        if (c.isLetter() || c == u'_') {
            const QString n = name();
            if (take(u"("))
                return call(n);
            return position(n);
        }
        fail(QStringLiteral("nieoczekiwany znak '%1'").arg(c));
    }

    const QString& m_text;
    const Formula::Names& m_names;
    std::vector<int>& m_dependencies;
    int m_pos = 0;
};

} // namespace

Formula::Formula(const QString& text, const Names& names) : m_text(text)
{
    m_root = Parser(m_text, names, m_dependencies).parse();
}

Formula::~Formula() = default;
Formula::Formula(Formula&&) noexcept = default;
Formula& Formula::operator=(Formula&&) noexcept = default;

Decimal Formula::Evaluate(const Values& values) const { return evaluate(*m_root, values); }

Decimal RoundToWholeZloty(Decimal amount) { return amount.Rounded(0); }

} // namespace dormo::forms
