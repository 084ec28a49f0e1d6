#pragma once

// Symbols of the form runtime library that form programs and callers use.
#if defined(_WIN32)
#if defined(FORMRT_BUILDING)
#define PLATFORM_API __declspec(dllexport)
#else
#define PLATFORM_API __declspec(dllimport)
#endif
#define PLATFORM_MODULE_EXPORT __declspec(dllexport)
#else
#define PLATFORM_API __attribute__((visibility("default")))
#define PLATFORM_MODULE_EXPORT __attribute__((visibility("default")))
#endif
