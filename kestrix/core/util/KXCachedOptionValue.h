#ifndef KXCACHEDOPTIONVALUE_H
#define KXCACHEDOPTIONVALUE_H

// The value cache shared by the typed options: the value is parsed from the
// config on first use, and a set value is written only when it changes,
// with the default kept out of the config.
namespace KXCachedOptionValue {

// The cached value; parse() gives it when the cache is not in step.
template <class T, class Parse> const T &get(T &cache, bool &isSynchronized, Parse parse) {
    if (!isSynchronized) {
        cache = parse();
        isSynchronized = true;
    }
    return cache;
}

// Caches the value; when it changed, calls unset() for the default value
// and write(value) for any other.
template <class T, class Unset, class Write>
void set(T &cache, bool &isSynchronized, const T &value, const T &defaultValue, Unset unset,
         Write write) {
    if (isSynchronized && cache == value) {
        return;
    }
    cache = value;
    isSynchronized = true;
    if (value == defaultValue) {
        unset();
    } else {
        write(value);
    }
}

} // namespace KXCachedOptionValue

#endif // KXCACHEDOPTIONVALUE_H
