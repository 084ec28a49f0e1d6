#pragma once

// Symbols of the form runtime library that form programs and callers use.
#if defined(_WIN32)
#if defined(FORMRT_BUILDING)
#define FORMRT_API __declspec(dllexport)
#else
#define FORMRT_API __declspec(dllimport)
#endif
#define FORMRT_MODULE_EXPORT __declspec(dllexport)
#else
#define FORMRT_API __attribute__((visibility("default")))
#define FORMRT_MODULE_EXPORT __attribute__((visibility("default")))
#endif
