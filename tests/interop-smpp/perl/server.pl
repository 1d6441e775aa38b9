#!/usr/bin/perl
# An SMSC on Net::SMPP's server mode (Debian's libnet-smpp-perl), for the interoperability
# tests: accepts any bind, answers every submit_sm with an id, sends a delivery receipt
# (deliver_sm with the receipt in its text only, as many SMSCs write it) when one is asked
# for, reassembles concatenated parts by their UDH, and answers enquire_link and unbind.
# One connection at a time, one after the other.
#
# It prints the same lines as node/server.js on stdout, but for the text, which Net::SMPP
# leaves undecoded: the whole message's octets (after each part's UDH), in hex.
#   listening port=N
#   bind command=bind_transceiver system_id=S password=P interface_version=52
#   submit seq=N to=NUMBER data_coding=N esm_class=N registered_delivery=N id=ID
#   message to=NUMBER parts=N data_coding=N text=HEX
#   receipt_acked seq=N status=N
#   enquire_link seq=N
#   unbind seq=N
#   closed
# Run: perl server.pl [port]   (0 or none: an ephemeral port on 127.0.0.1)
use strict;
use warnings;
use Net::SMPP;
use POSIX qw(strftime);

$| = 1;
# Never outlive a test that forgot us.
alarm 300;

my $port = shift // 0;
my $listener = Net::SMPP->new_listen('127.0.0.1', port => $port, smpp_version => 0x34,
                                     async => 1)
    or die "cannot listen: $!";
print "listening port=", $listener->sockport, "\n";

my %bind_names = (
    Net::SMPP::CMD_bind_transceiver => 'bind_transceiver',
    Net::SMPP::CMD_bind_transmitter => 'bind_transmitter',
    Net::SMPP::CMD_bind_receiver    => 'bind_receiver',
);
my $next_id = 0x7b000;

# The concatenation element (IEI 00 or 08) at the start of a short_message with its UDHI set:
# (reference, total, number, offset of the text), or an empty list.
sub concat_of {
    my ($octets) = @_;
    return () if length($octets) < 1;
    my $udh_length = ord(substr($octets, 0, 1));
    return () if $udh_length + 1 > length($octets);
    my $at = 1;
    while ($at + 2 <= $udh_length + 1) {
        my ($iei, $length) = unpack 'CC', substr($octets, $at, 2);
        last if $at + 2 + $length > $udh_length + 1;
        my $element = substr($octets, $at + 2, $length);
        return (unpack('CCC', $element), $udh_length + 1) if $iei == 0x00 && $length == 3;
        return (unpack('nCC', $element), $udh_length + 1) if $iei == 0x08 && $length == 4;
        $at += 2 + $length;
    }
    return ();
}

while (my $smpp = $listener->accept) {
    my %partials;  # "to/ref" -> { total => N, parts => [...] }
    while (my $pdu = $smpp->read_pdu) {
        my $command = $pdu->{cmd};
        my $seq = $pdu->{seq};
        if (exists $bind_names{$command}) {
            print "bind command=$bind_names{$command} system_id=$pdu->{system_id} ",
                  "password=$pdu->{password} interface_version=$pdu->{interface_version}\n";
            my $answer = $bind_names{$command} . '_resp';
            $smpp->$answer(seq => $seq, system_id => 'perl-smsc');
        } elsif ($command == Net::SMPP::CMD_submit_sm) {
            my $id = sprintf '%X', $next_id++;
            my $to = $pdu->{destination_addr};
            print "submit seq=$seq to=$to data_coding=$pdu->{data_coding} ",
                  "esm_class=$pdu->{esm_class} registered_delivery=$pdu->{registered_delivery} ",
                  "id=$id\n";
            $smpp->submit_sm_resp(seq => $seq, message_id => $id);

            my $octets = $pdu->{short_message};
            my @concat = ($pdu->{esm_class} & 0x40) ? concat_of($octets) : ();
            if (!@concat) {
                print "message to=$to parts=1 data_coding=$pdu->{data_coding} text=",
                      unpack('H*', $octets), "\n";
            } else {
                my ($ref, $total, $number, $offset) = @concat;
                my $entry = $partials{"$to/$ref"} //= { total => $total, parts => [] };
                $entry->{parts}[$number - 1] = substr($octets, $offset);
                if (scalar(grep { defined } @{ $entry->{parts} }) == $entry->{total}) {
                    delete $partials{"$to/$ref"};
                    print "message to=$to parts=$total data_coding=$pdu->{data_coding} text=",
                          unpack('H*', join('', @{ $entry->{parts} })), "\n";
                }
            }

            if (($pdu->{registered_delivery} & 0x03) == 1) {
                my $now = strftime('%y%m%d%H%M', gmtime);
                $smpp->deliver_sm(
                    source_addr_ton => $pdu->{dest_addr_ton},
                    source_addr_npi => $pdu->{dest_addr_npi},
                    source_addr => $to,
                    dest_addr_ton => $pdu->{source_addr_ton},
                    dest_addr_npi => $pdu->{source_addr_npi},
                    destination_addr => $pdu->{source_addr},
                    esm_class => 0x04,
                    data_coding => 0,
                    short_message => "id:$id sub:001 dlvrd:001 submit date:$now done date:$now "
                                     . "stat:DELIVRD err:000 text:");
            }
        } elsif ($command == Net::SMPP::CMD_deliver_sm_resp) {
            print "receipt_acked seq=$seq status=$pdu->{status}\n";
        } elsif ($command == Net::SMPP::CMD_enquire_link) {
            print "enquire_link seq=$seq\n";
            $smpp->enquire_link_resp(seq => $seq);
        } elsif ($command == Net::SMPP::CMD_unbind) {
            print "unbind seq=$seq\n";
            $smpp->unbind_resp(seq => $seq);
            last;
        } elsif (!($command & 0x80000000)) {
            $smpp->generic_nack(seq => $seq, status => 3);  # ESME_RINVCMDID
        }
    }
    $smpp->close;
    print "closed\n";
}
