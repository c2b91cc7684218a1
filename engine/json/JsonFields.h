#pragma once
// ENG_JSON_FIELDS(Type, member...) declares the JSON form of a record: an
// object whose keys are the member names, written in the order given here.
// Use it at namespace scope, in the namespace of Type:
//   struct GiftRequest { int result = 0; int coins = 0; };
//   ENG_JSON_FIELDS(GiftRequest, result, coins)

#define ENG_JSON_PARENS ()
// Up to 256 members.
#define ENG_JSON_EXPAND(...) ENG_JSON_EXPAND4(ENG_JSON_EXPAND4(ENG_JSON_EXPAND4(ENG_JSON_EXPAND4(__VA_ARGS__))))
#define ENG_JSON_EXPAND4(...) ENG_JSON_EXPAND3(ENG_JSON_EXPAND3(ENG_JSON_EXPAND3(ENG_JSON_EXPAND3(__VA_ARGS__))))
#define ENG_JSON_EXPAND3(...) ENG_JSON_EXPAND2(ENG_JSON_EXPAND2(ENG_JSON_EXPAND2(ENG_JSON_EXPAND2(__VA_ARGS__))))
#define ENG_JSON_EXPAND2(...) ENG_JSON_EXPAND1(ENG_JSON_EXPAND1(ENG_JSON_EXPAND1(ENG_JSON_EXPAND1(__VA_ARGS__))))
#define ENG_JSON_EXPAND1(...) __VA_ARGS__
#define ENG_JSON_FOR_EACH(macro, ...) __VA_OPT__(ENG_JSON_EXPAND(ENG_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ENG_JSON_FOR_EACH_STEP(macro, a, ...) macro(a) __VA_OPT__(ENG_JSON_FOR_EACH_AGAIN ENG_JSON_PARENS(macro, __VA_ARGS__))
#define ENG_JSON_FOR_EACH_AGAIN() ENG_JSON_FOR_EACH_STEP

#define ENG_JSON_VISIT_FIELD(m) visit(#m, record.m);

#define ENG_JSON_FIELDS(Type, ...)                                                          \
    [[maybe_unused]] inline const char* EngJsonRecordName(const Type*) { return #Type; }  \
    template <class Visit>                                                                  \
    void EngJsonVisitFields(Type& record, Visit&& visit) {                                  \
        (void)record, (void)visit;                                                          \
        ENG_JSON_FOR_EACH(ENG_JSON_VISIT_FIELD, __VA_ARGS__)                                \
    }                                                                                       \
    template <class Visit>                                                                  \
    void EngJsonVisitFields(const Type& record, Visit&& visit) {                            \
        (void)record, (void)visit;                                                          \
        ENG_JSON_FOR_EACH(ENG_JSON_VISIT_FIELD, __VA_ARGS__)                                \
    }
