// Reads the input as the preferences file. A store that reads is written and read
// again: every value must come back as the same kind and value, and writing it again
// must give the same bytes.

#include "prefs/bprefs.h"

#include <QByteArray>
#include <QDateTime>
#include <QDebug>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "fuzz_prefs: %s\n", what);
    std::abort();
}

bool sameValue(const QVariant &a, const QVariant &b);

bool sameDictionary(const BDictionary::Dictionary &a, const BDictionary::Dictionary &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const BDictionary::Dictionary::Entry &x = a.entries().at(i);
        const BDictionary::Dictionary::Entry &y = b.entries().at(i);
        if (x.key != y.key || !sameValue(x.value, y.value)) {
            qWarning() << "entry" << x.key << "was" << x.value << "and reads back as" << y.key << y.value;
            return false;
        }
    }
    return true;
}

// Like QVariant's ==, but a double is the same when its bits are (NaN included), and a
// date the same only with the same offset.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.metaType() != b.metaType())
        return false;
    if (a.metaType() == QMetaType::fromType<double>()) {
        const double x = a.toDouble(), y = b.toDouble();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    if (a.metaType() == QMetaType::fromType<QDateTime>()) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x == y && x.offsetFromUtc() == y.offsetFromUtc();
    }
    if (a.metaType() == QMetaType::fromType<BDictionary::Dictionary>())
        return sameDictionary(a.value<BDictionary::Dictionary>(), b.value<BDictionary::Dictionary>());
    return a == b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const BDictionary::Dictionary first =
        BPrefs::parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (first.isEmpty())
        return 0;
    const QByteArray written = BPrefs::serialize(first);
    const BDictionary::Dictionary second = BPrefs::parse(written);
    if (!sameDictionary(first, second))
        fail("a value changed when the store was written and read back");
    if (BPrefs::serialize(second) != written)
        fail("writing the store read back gave other bytes");
    return 0;
}
