/*
 * Defines the virtual destructor, so a provider can be deleted through this base.
 */
#include "KXEncodingConverterProvider.h"

KXEncodingConverterProvider::~KXEncodingConverterProvider() = default;
