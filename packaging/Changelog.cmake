# The changelog debian/changelog (Debian's format, one entry per version, newest first) is
# where each version and its date are written down: project() must name its newest version,
# the package ships it as changelog.gz, the AppStream metadata lists every entry as a release
# and the manual pages carry the newest date.
#   brivano_versionen        every version, newest first
#   brivano_versionsdaten    their dates, YYYY-MM-DD
#   brivano_versionsdatum    the date of the newest, the project's own
function(brivano_changelog_lesen)
    set(brivano_changelog ${PROJECT_SOURCE_DIR}/debian/changelog)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${brivano_changelog})
    file(STRINGS ${brivano_changelog} brivano_changelogzeilen)
    set(brivano_versionen)
    set(brivano_versionsdaten)
    set(monate Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    foreach(zeile IN LISTS brivano_changelogzeilen)
        if(zeile MATCHES "^brivano \\(([^)]+)\\) ")
            list(APPEND brivano_versionen ${CMAKE_MATCH_1})
        elseif(zeile MATCHES "^ -- .+  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
            set(jahr ${CMAKE_MATCH_3})
            list(FIND monate ${CMAKE_MATCH_2} monat)
            math(EXPR monat "${monat} + 1" OUTPUT_FORMAT DECIMAL)
            set(tag ${CMAKE_MATCH_1})
            foreach(teil monat tag)
                string(LENGTH "${${teil}}" laenge)
                if(laenge EQUAL 1)
                    set(${teil} 0${${teil}})
                endif()
            endforeach()
            list(APPEND brivano_versionsdaten ${jahr}-${monat}-${tag})
        endif()
    endforeach()
    list(LENGTH brivano_versionen versionen)
    list(LENGTH brivano_versionsdaten daten)
    if(versionen EQUAL 0 OR NOT versionen EQUAL daten)
        message(FATAL_ERROR "${brivano_changelog}: every entry needs its version line and its "
            "closing line with the date (${versionen} versions, ${daten} dates)")
    endif()
    list(GET brivano_versionen 0 neueste)
    if(NOT neueste STREQUAL PROJECT_VERSION)
        message(FATAL_ERROR "${brivano_changelog}: the newest entry is ${neueste}, project() says "
            "${PROJECT_VERSION}; a new version gets its entry")
    endif()
    list(GET brivano_versionsdaten 0 brivano_versionsdatum)
    set(brivano_versionen ${brivano_versionen} PARENT_SCOPE)
    set(brivano_versionsdaten ${brivano_versionsdaten} PARENT_SCOPE)
    set(brivano_versionsdatum ${brivano_versionsdatum} PARENT_SCOPE)
endfunction()
brivano_changelog_lesen()
