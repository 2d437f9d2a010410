#pragma once
// The name TypeInfo, for the Describe functions that component and asset headers
// declare; the sources that define them include platform/content/TypeInfo.h.
template <class T>
class TypeInfo;
