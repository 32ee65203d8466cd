# The publisher's addresses for the outreach actions: build settings, empty unless given
# (an action without its address is not offered).
set(BIVIO_CONTACT_EMAIL "" CACHE STRING "The publisher's contact e-mail address")
set(BIVIO_BOOK_PAGES_URL "" CACHE STRING "Base address of the hosted book pages, ending with /")
set(BIVIO_PUBLISHER_SITE "" CACHE STRING "Address of the publisher's site")
set(BIVIO_SOCIAL_PAGE "" CACHE STRING "Address of the publisher's social-network page")
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/ui/settings/Social.cpp PROPERTIES
  COMPILE_DEFINITIONS "BIVIO_CONTACT_EMAIL=\"${BIVIO_CONTACT_EMAIL}\";BIVIO_BOOK_PAGES_URL=\"${BIVIO_BOOK_PAGES_URL}\";BIVIO_PUBLISHER_SITE=\"${BIVIO_PUBLISHER_SITE}\";BIVIO_SOCIAL_PAGE=\"${BIVIO_SOCIAL_PAGE}\"")
