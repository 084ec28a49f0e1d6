# Read by cpack before it makes each package. Every package's description
# starts with its own summary line: CPack would put the project's in front.
unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
