#ifndef ZORVI_ANALYTICS_H
#define ZORVI_ANALYTICS_H

#ifdef __cplusplus
extern "C" {
#endif

#define ZORVI_ANALYTICS_API __attribute__((visibility("default")))

/* The environment variable that holds the application key. */
#define ZORVI_ANALYTICS_KEY_VARIABLE "ZORVI_ANALYTICS_KEY"

/* Starts the library. The key is 24 lowercase hexadecimal digits; any other
   key is refused with a log line and the library stays stopped. Returns 1
   when started. Until started, ticks and background calls are ignored. */
ZORVI_ANALYTICS_API int zorvi_analytics_start(const char* app_key, const char* channel);
/* The main-loop entry: once a frame with the frame's delta in seconds. */
ZORVI_ANALYTICS_API void zorvi_analytics_tick(float delta);
ZORVI_ANALYTICS_API void zorvi_analytics_entered_background(void);

/* What the library saw, for checks. */
ZORVI_ANALYTICS_API int zorvi_analytics_is_started(void);
ZORVI_ANALYTICS_API unsigned long zorvi_analytics_tick_count(void);
ZORVI_ANALYTICS_API double zorvi_analytics_tick_seconds(void);
ZORVI_ANALYTICS_API unsigned long zorvi_analytics_background_count(void);
/* The last line the library wrote ("" before any). */
ZORVI_ANALYTICS_API const char* zorvi_analytics_last_line(void);
/* Forgets everything, as at load. */
ZORVI_ANALYTICS_API void zorvi_analytics_reset(void);

#ifdef __cplusplus
}
#endif

#endif
