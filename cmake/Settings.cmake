# Web addresses and other build settings. An empty address switches its feature off
# (no request, no question), so the default build starts without any network.
set(LANCHE_GAME_PAGE_URL   "http://www.4399.com/flash/78072.htm" CACHE STRING "Game page the swf address is cut from")
set(LANCHE_DOWNLOAD_URL    "" CACHE STRING "Download page read by the update check")
set(LANCHE_COUNTER_URL     "" CACHE STRING "Hit-counter address (path /count/count.asp)")
set(LANCHE_COUNTER_SITE_ID "" CACHE STRING "Site id of the hit counter")
set(LANCHE_STATS_URL       "" CACHE STRING "Statistics page of the hidden HTML view")
set(LANCHE_GROUP_URL       "" CACHE STRING "QQ group link")
set(LANCHE_CHAT_URL        "" CACHE STRING "QQ chat link")
set(LANCHE_SITE_URL        "" CACHE STRING "Web site link")
set(LANCHE_PARTNER_URL_1   "" CACHE STRING "First partner link of the start-up window")
set(LANCHE_PARTNER_URL_2   "" CACHE STRING "Second partner link of the start-up window")
set(LANCHE_PARTNER_URL_3   "" CACHE STRING "Third partner link of the start-up window")

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated/common)
configure_file(${CMAKE_SOURCE_DIR}/common/BuildSettings.h.in
               ${CMAKE_BINARY_DIR}/generated/common/BuildSettings.h @ONLY)
