// Lines with the exact tokens they must give, one table per rule.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "highlight/token_capture.h"
#include "support/token_type.h"

namespace lw::testing {
namespace {

// Short names keep each row of the tables on one line.
constexpr int Plain = TokenNormalText;
// Each short name stands for one TokenType enumerator, though not always by the same word:
// Function is TokenPureKeyword and Type is TokenStructure.
constexpr int Keyword = TokenBasicKeyword;
constexpr int Comment = TokenComment;
constexpr int Constant = TokenConstant;
constexpr int String = TokenString;
constexpr int Function = TokenPureKeyword;
constexpr int Asm = TokenAsmKeyword;
constexpr int Op = TokenOperator;
constexpr int Type = TokenStructure;
constexpr int Number = TokenNumber;
constexpr int Pointer = TokenPointer;
constexpr int Sep = TokenSeparator;
constexpr int Label = TokenLabel;

// A row pairs a line with every token it must give, in order; Token's defaulted == compares text
// and type, so a split, a merge or a wrong type anywhere fails the row.
struct Case {
    std::string_view line;
    std::vector<Token> tokens;
};

// EXPECT rather than ASSERT, so every row of a table runs and each failure names its line;
// Highlight runs with its default mode of 1.
void ExpectTokens(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(Highlight(c.line), c.tokens) << "line: " << c.line;
    }
}

// Keywords match in any case and only as whole words: letters, digits and "_" continue a word, so
// "Endless", "If_1" and "If1" stay Plain; ":" splits "EndProcedure:ProcedureReturn" into two
// keywords.
TEST(HighlightTable, BasicKeywordsAreWholeWordsInAnyCase) {
    ExpectTokens({
        {"If a", {{"If", Keyword}, {" ", Plain}, {"a", Plain}}},
        {"endif", {{"endif", Keyword}}},
        {"ENDSELECT", {{"ENDSELECT", Keyword}}},
        {"MacroExpandedCount", {{"MacroExpandedCount", Keyword}}},
        {"XIncludeFile", {{"XIncludeFile", Keyword}}},
        {"Endless If_1 If1 Wends",
         {{"Endless", Plain},
          {" ", Plain},
          {"If_1", Plain},
          {" ", Plain},
          {"If1", Plain},
          {" ", Plain},
          {"Wends", Plain}}},
        {"a And Not b XOr c",
         {{"a", Plain},
          {" ", Plain},
          {"And", Keyword},
          {" ", Plain},
          {"Not", Keyword},
          {" ", Plain},
          {"b", Plain},
          {" ", Plain},
          {"XOr", Keyword},
          {" ", Plain},
          {"c", Plain}}},
        // A keyword before "(" stays a keyword.
        {"If(a)", {{"If", Keyword}, {"(", Sep}, {"a", Plain}, {")", Sep}}},
        // With "$" the word is a string variable, never a keyword.
        {"Data$", {{"Data$", Plain}}},
        {"Procedure", {{"Procedure", Keyword}}},
        {"EndProcedure:ProcedureReturn",
         {{"EndProcedure", Keyword}, {":", Sep}, {"ProcedureReturn", Keyword}}},
    });
}

// After a defining keyword, the "." and the letter after it are a Sep and a Type, and the defined
// name stays Plain though "(" follows it; in the parameters "*p" is one Pointer token with its
// star, and leading blanks form one Plain token.
TEST(HighlightTable, ProcedureLinesSplitTheKeywordFromItsSuffixAndName) {
    ExpectTokens({
        {"Procedure.i Foo(a.l, *p.Point)",
         {{"Procedure", Keyword},
          {".", Sep},
          {"i", Type},
          {" ", Plain},
          {"Foo", Plain},
          {"(", Sep},
          {"a", Plain},
          {".", Sep},
          {"l", Type},
          {",", Sep},
          {" ", Plain},
          {"*p", Pointer},
          {".", Sep},
          {"Point", Type},
          {")", Sep}}},
        {"ProcedureCDLL Bar()",
         {{"ProcedureCDLL", Keyword}, {" ", Plain}, {"Bar", Plain}, {"(", Sep}, {")", Sep}}},
        {"  EndProcedure ; done",
         {{"  ", Plain}, {"EndProcedure", Keyword}, {" ", Plain}, {"; done", Comment}}},
    });
}

// From ";" to the end of the line is one Comment token, quotes and further ";" included, and the
// blank before a comment is its own Plain token.
TEST(HighlightTable, CommentsRunFromSemicolonOutsideStrings) {
    ExpectTokens({
        {"; whole line", {{"; whole line", Comment}}},
        {"a ; \"q\" 'x' ; more", {{"a", Plain}, {" ", Plain}, {"; \"q\" 'x' ; more", Comment}}},
        {"s = \"a;b\" ;c",
         {{"s", Plain},
          {" ", Plain},
          {"=", Op},
          {" ", Plain},
          {"\"a;b\"", String},
          {" ", Plain},
          {";c", Comment}}},
        {";", {{";", Comment}}},
    });
}

// A "#" with a name after it is one Constant token that takes in a "$" suffix; "+" ends it, and
// after "::" the constant is a token apart from the module name.
TEST(HighlightTable, Constants) {
    ExpectTokens({
        {"#Name", {{"#Name", Constant}}},
        {"#Name$+#PB_Any", {{"#Name$", Constant}, {"+", Op}, {"#PB_Any", Constant}}},
        {"Mod::#Name", {{"Mod", Plain}, {"::", Sep}, {"#Name", Constant}}},
        // "#" without a name after it is nothing known.
        {"# 1", {{"#", Plain}, {" ", Plain}, {"1", Number}}},
    });
}

// After "~" a backslash escapes, so "~\"\\\"x\"" is one token. A string left open runs to the end
// of the line as one String token, swallowing ";" and a final backslash; a multi-byte letter after
// the closing quote is Plain.
TEST(HighlightTable, StringsAndCharacterConstants) {
    ExpectTokens({
        {"\"plain\"", {{"\"plain\"", String}}},
        {"\"\"", {{"\"\"", String}}},
        // No escapes in a plain string: the backslash is text, the quote ends it.
        {"\"a\\\"b", {{"\"a\\\"", String}, {"b", Plain}}},
        {"~\"\\\"x\"", {{"~\"\\\"x\"", String}}},
        {"~\"a\\\\\"+b", {{"~\"a\\\\\"", String}, {"+", Op}, {"b", Plain}}},
        {"'a'+'b'", {{"'a'", String}, {"+", Op}, {"'b'", String}}},
        {"x = \"open ; not a comment",
         {{"x", Plain}, {" ", Plain}, {"=", Op}, {" ", Plain}, {"\"open ; not a comment", String}}},
        {"'unterminated", {{"'unterminated", String}}},
        {"~\"ends in an escape\\", {{"~\"ends in an escape\\", String}}},
        {"~\"", {{"~\"", String}}},
        {"\"", {{"\"", String}}},
        {"\"é\"ü", {{"\"é\"", String}, {"ü", Plain}}},
    });
}

// A word right before "(" is a function, except where a keyword introduces
// the name being defined (Procedure, Declare, Prototype, Macro, Dim, ReDim,
// NewList, NewMap, and List, Map, Array in parameter lists).
TEST(HighlightTable, CallsAndDefinitions) {
    // Only a word touching "(" becomes Function, so "Foo (1)" keeps Foo Plain. A defining keyword
    // exempts just the first name after it: in "Dim a(9), b(9)" a stays Plain but b is Function. A
    // "$" suffix or a module prefix does not stop a call.
    ExpectTokens({
        {"OpenWindow(0)", {{"OpenWindow", Function}, {"(", Sep}, {"0", Number}, {")", Sep}}},
        {"x=Str$(1)",
         {{"x", Plain}, {"=", Op}, {"Str$", Function}, {"(", Sep}, {"1", Number}, {")", Sep}}},
        {"Foo (1)", {{"Foo", Plain}, {" ", Plain}, {"(", Sep}, {"1", Number}, {")", Sep}}},
        {"Mod::Run()", {{"Mod", Plain}, {"::", Sep}, {"Run", Function}, {"(", Sep}, {")", Sep}}},
        {"Declare.s Name(x)",
         {{"Declare", Keyword},
          {".", Sep},
          {"s", Type},
          {" ", Plain},
          {"Name", Plain},
          {"(", Sep},
          {"x", Plain},
          {")", Sep}}},
        {"Dim a(9), b(9)",
         {{"Dim", Keyword},
          {" ", Plain},
          {"a", Plain},
          {"(", Sep},
          {"9", Number},
          {")", Sep},
          {",", Sep},
          {" ", Plain},
          {"b", Function},
          {"(", Sep},
          {"9", Number},
          {")", Sep}}},
        {"NewList items.s()",
         {{"NewList", Keyword},
          {" ", Plain},
          {"items", Plain},
          {".", Sep},
          {"s", Type},
          {"(", Sep},
          {")", Sep}}},
        {"Macro Max(a)",
         {{"Macro", Keyword}, {" ", Plain}, {"Max", Plain}, {"(", Sep}, {"a", Plain}, {")", Sep}}},
    });
}

// A "!" as the first non-blank byte makes the rest of the line one Asm token, a ";" included, with
// the blanks before it as one Plain token.
TEST(HighlightTable, AssemblerLines) {
    ExpectTokens({
        {"!mov eax, 1", {{"!mov eax, 1", Asm}}},
        {"  \t! push ebx ; saved", {{"  \t", Plain}, {"! push ebx ; saved", Asm}}},
        {"!", {{"!", Asm}}},
        // Inside a line "!" is the XOr operator.
        {"a ! b", {{"a", Plain}, {" ", Plain}, {"!", Op}, {" ", Plain}, {"b", Plain}}},
    });
}

// Two-character comparisons and shifts are one Op in either order ("<=" and "=<"); "=-" is two,
// and a "-" before a digit stays an Op apart from the Number. The word after "@" is still Function
// when "(" follows.
TEST(HighlightTable, Operators) {
    ExpectTokens({
        {"a<>b", {{"a", Plain}, {"<>", Op}, {"b", Plain}}},
        {"a<=b>=c", {{"a", Plain}, {"<=", Op}, {"b", Plain}, {">=", Op}, {"c", Plain}}},
        {"a=<b=>c", {{"a", Plain}, {"=<", Op}, {"b", Plain}, {"=>", Op}, {"c", Plain}}},
        {"a<<1>>2", {{"a", Plain}, {"<<", Op}, {"1", Number}, {">>", Op}, {"2", Number}}},
        {"a=-1", {{"a", Plain}, {"=", Op}, {"-", Op}, {"1", Number}}},
        {"~a&b|c/d",
         {{"~", Op},
          {"a", Plain},
          {"&", Op},
          {"b", Plain},
          {"|", Op},
          {"c", Plain},
          {"/", Op},
          {"d", Plain}}},
        {"@a+?Lbl", {{"@", Op}, {"a", Plain}, {"+", Op}, {"?", Op}, {"Lbl", Plain}}},
        {"@Foo()", {{"@", Op}, {"Foo", Function}, {"(", Sep}, {")", Sep}}},
    });
}

// Type names: after the "." of a suffix, after Structure, Interface and
// Extends. Fields: the name after "\", even when "(" follows.
TEST(HighlightTable, TypesAndFields) {
    // A "*" name ends at "\", and each name after "\" is a Type, the "$" of "c$" included. After
    // Structure, Interface and Extends the name is a Type. A "." after a "$" word is Plain, and so
    // is the name after it.
    ExpectTokens({
        {"Define p.Point",
         {{"Define", Keyword}, {" ", Plain}, {"p", Plain}, {".", Sep}, {"Point", Type}}},
        {"name.s{20}",
         {{"name", Plain}, {".", Sep}, {"s", Type}, {"{", Sep}, {"20", Number}, {"}", Sep}}},
        {"Define.l *p",
         {{"Define", Keyword}, {".", Sep}, {"l", Type}, {" ", Plain}, {"*p", Pointer}}},
        {"*p\\x = a\\b\\c$",
         {{"*p", Pointer},
          {"\\", Sep},
          {"x", Type},
          {" ", Plain},
          {"=", Op},
          {" ", Plain},
          {"a", Plain},
          {"\\", Sep},
          {"b", Type},
          {"\\", Sep},
          {"c$", Type}}},
        {"o\\Run()", {{"o", Plain}, {"\\", Sep}, {"Run", Type}, {"(", Sep}, {")", Sep}}},
        {"a(1)\\y",
         {{"a", Function}, {"(", Sep}, {"1", Number}, {")", Sep}, {"\\", Sep}, {"y", Type}}},
        {"Structure Point Extends Base",
         {{"Structure", Keyword},
          {" ", Plain},
          {"Point", Type},
          {" ", Plain},
          {"Extends", Keyword},
          {" ", Plain},
          {"Base", Type}}},
        {"Interface IItem", {{"Interface", Keyword}, {" ", Plain}, {"IItem", Type}}},
        // A dot that follows no word, or that no name follows, is nothing known.
        {"a. 1.x",
         {{"a", Plain}, {".", Plain}, {" ", Plain}, {"1", Number}, {".", Plain}, {"x", Plain}}},
        {"a$.s", {{"a$", Plain}, {".", Plain}, {"s", Plain}}},
    });
}

// Hex digits after "$" come in either case and stop at the first non-hex byte, so "$1fG" gives
// "$1f" and then a Plain "G". An exponent may carry a sign, as in "1.5e-3".
TEST(HighlightTable, Numbers) {
    ExpectTokens({
        {"123", {{"123", Number}}},
        {"1.5+1.5e-3-2E10",
         {{"1.5", Number}, {"+", Op}, {"1.5e-3", Number}, {"-", Op}, {"2E10", Number}}},
        {"$FF+%1010", {{"$FF", Number}, {"+", Op}, {"%1010", Number}}},
        {"x=$1fG", {{"x", Plain}, {"=", Op}, {"$1f", Number}, {"G", Plain}}},
        // A "." or exponent that no digit follows ends the number.
        {"1.e", {{"1", Number}, {".", Plain}, {"e", Plain}}},
        {"12ab", {{"12", Number}, {"ab", Plain}}},
    });
}

// "%", "$" and "*" mean different things before and after an operand.
TEST(HighlightTable, OperandContext) {
    // After a word, number or ")", even past a blank, "%" and "*" are Op. At an operand's start
    // (line start, after "=", "(", "@" or a keyword), "%" begins a binary number and "*" a
    // Pointer. After ") " the "$" is a lone Plain byte.
    ExpectTokens({
        {"a%b", {{"a", Plain}, {"%", Op}, {"b", Plain}}},
        {"a % 101", {{"a", Plain}, {" ", Plain}, {"%", Op}, {" ", Plain}, {"101", Number}}},
        {"%101", {{"%101", Number}}},
        {"x=(%1)%2",
         {{"x", Plain},
          {"=", Op},
          {"(", Sep},
          {"%1", Number},
          {")", Sep},
          {"%", Op},
          {"2", Number}}},
        {"a$", {{"a$", Plain}}},
        {"$FF", {{"$FF", Number}}},
        {"a$=$FF", {{"a$", Plain}, {"=", Op}, {"$FF", Number}}},
        {"Debug $A0", {{"Debug", Keyword}, {" ", Plain}, {"$A0", Number}}},
        {"x) $F", {{"x", Plain}, {")", Sep}, {" ", Plain}, {"$", Plain}, {"F", Plain}}},
        {"x*y", {{"x", Plain}, {"*", Op}, {"y", Plain}}},
        {"*p", {{"*p", Pointer}}},
        {"*p=*q*2", {{"*p", Pointer}, {"=", Op}, {"*q", Pointer}, {"*", Op}, {"2", Number}}},
        {"f(*a,@*b)",
         {{"f", Function},
          {"(", Sep},
          {"*a", Pointer},
          {",", Sep},
          {"@", Op},
          {"*b", Pointer},
          {")", Sep}}},
        {"2*x", {{"2", Number}, {"*", Op}, {"x", Plain}}},
        {"Protected *n", {{"Protected", Keyword}, {" ", Plain}, {"*n", Pointer}}},
    });
}

// A label is a word touching ":" at a statement's start (the line's start after blanks, or after a
// ":" separator) and comes as one token, colon included; non-ASCII letters can form one.
TEST(HighlightTable, SeparatorsAndLabels) {
    ExpectTokens({
        {"a[1], b{2}",
         {{"a", Plain},
          {"[", Sep},
          {"1", Number},
          {"]", Sep},
          {",", Sep},
          {" ", Plain},
          {"b", Plain},
          {"{", Sep},
          {"2", Number},
          {"}", Sep}}},
        {"Label:", {{"Label:", Label}}},
        {"  Start: a", {{"  ", Plain}, {"Start:", Label}, {" ", Plain}, {"a", Plain}}},
        {"Mod::Item", {{"Mod", Plain}, {"::", Sep}, {"Item", Plain}}},
        {"a = 1 : Done:",
         {{"a", Plain},
          {" ", Plain},
          {"=", Op},
          {" ", Plain},
          {"1", Number},
          {" ", Plain},
          {":", Sep},
          {" ", Plain},
          {"Done:", Label}}},
        // Not at the start of a statement, a keyword, or a string variable: no label.
        {"Case 1: x",
         {{"Case", Keyword}, {" ", Plain}, {"1", Number}, {":", Sep}, {" ", Plain}, {"x", Plain}}},
        {"Default:", {{"Default", Keyword}, {":", Sep}}},
        {"a$:", {{"a$", Plain}, {":", Sep}}},
        {"Lbl :", {{"Lbl", Plain}, {" ", Plain}, {":", Sep}}},
        {"Gosub Sub:", {{"Gosub", Keyword}, {" ", Plain}, {"Sub", Plain}, {":", Sep}}},
        {"ÄÖ:", {{"ÄÖ:", Label}}},
    });
}

// Bytes that begin nothing known come one per Plain token, never merged. Bytes from 0x80 up join a
// word as letters do, so "größe" is one token, and "_" may begin a word.
TEST(HighlightTable, UnknownBytesAndIdentifiers) {
    ExpectTokens({
        {"`^", {{"`", Plain}, {"^", Plain}}},
        {"größe=1", {{"größe", Plain}, {"=", Op}, {"1", Number}}},
        {"\x01\x7f", {{"\x01", Plain}, {"\x7f", Plain}}},
        {"a_1 _b", {{"a_1", Plain}, {" ", Plain}, {"_b", Plain}}},
    });
}

}  // namespace
}  // namespace lw::testing
